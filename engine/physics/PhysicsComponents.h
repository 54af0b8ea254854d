// Registers the physics components with a component registry, so object templates can name them
// ("RigidBody", "SphereCollider", ...) and objects carrying them can be copied. The shared
// registry holds them from the start (engine/core/BuiltInComponents.h).
#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers RigidBody, Ballistic, SphereCollider, BoxCollider, ConvexCollider, CircleCollider2D,
/// BoxCollider2D and PolygonCollider2D with their template fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
