// Conversions between `XForm` and the engine's nodes: a node's world pose as an `XForm`, and
// composition with a node on one side. Start with `ToXForm(node)`.
#pragma once

#include "engine/core/Transform.h"
#include "framework/base/XForm.h"

namespace Quor::Base {

/// The node's world position and world rotation.
inline XForm ToXForm(const Engine::Transform& node) { return XForm(node.position(), node.rotation()); }

/// Composition with a node, converted to its world pose first.
inline XForm operator*(const XForm& lhs, const Engine::Transform& rhs) { return lhs * ToXForm(rhs); }
inline XForm operator*(const Engine::Transform& lhs, const XForm& rhs) { return ToXForm(lhs) * rhs; }

}  // namespace Quor::Base
