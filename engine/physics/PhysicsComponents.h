// Registers the physics components with the shared component registry, so object templates can
// name them ("RigidBody", "SphereCollider", ...) and objects carrying them can be copied.
// Start with RegisterPhysicsComponents(); the physics system calls it itself.
#pragma once

namespace Engine {

/// Registers RigidBody, SphereCollider, BoxCollider, ConvexCollider, CircleCollider2D,
/// BoxCollider2D and PolygonCollider2D with their template fields. Safe to call again.
void RegisterPhysicsComponents();

}  // namespace Engine
