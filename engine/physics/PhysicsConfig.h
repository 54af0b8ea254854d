// Tunables of the physics facility, each with its unit. The fixed step and the most steps per
// frame are the frame loop's and live in engine/EngineConfig.h.
#pragma once

#include "engine/EngineConfig.h"

namespace Engine::PhysicsConfig {

/// Default world gravity, in metres per second squared (straight down).
inline constexpr float kDefaultGravity = 9.81f;

/// Number of collision layers, in layers (layer numbers are 0 .. kLayerCount - 1).
inline constexpr int kLayerCount = Config::kLayerCount;
static_assert(kLayerCount <= 32, "layer masks are 32 bits wide");

/// Extra reach a ray of unbounded length is given past the farthest collider, in metres.
inline constexpr float kRayReachMargin = 1.0f;

/// Least half edge of a query box, in metres; thinner boxes (down to a point) are widened to it.
inline constexpr float kLeastProbeHalfExtent = 1e-4f;

/// Least scale factor a collider's shape is built at, per axis; a node scaled to zero (a
/// grow-in effect) gets a shape this small instead of an empty one.
inline constexpr float kLeastShapeScale = 1e-3f;

}  // namespace Engine::PhysicsConfig
