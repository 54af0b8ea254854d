// The 2D query world: colliders in a plane answering circle overlaps, ray casts and shape casts.
// Start with CreateCollider; backend: engine/backends/box2d (CreateBox2DPhysicsWorld).
#pragma once

#include <glm/vec2.hpp>

#include <span>
#include <vector>

#include "engine/physics/IPhysicsCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsTypes2D.h"

namespace Engine {

/// One 2D hit: where, the surface normal there (towards the caster), how far the ray or shape
/// travelled, that distance as a fraction of the cast length, and the collider.
struct PhysicsRayHit2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;
    IPhysicsCollider2D* collider = nullptr;
};

class IPhysicsWorld2D {
public:
    virtual ~IPhysicsWorld2D() = default;

    /// Whether queries report trigger colliders (true at first).
    virtual bool queriesHitTriggers() const = 0;
    virtual void queriesHitTriggers_set(bool value) = 0;

    /// A new collider; the world owns it. Bad shapes throw std::invalid_argument.
    virtual IPhysicsCollider2D& CreateCollider(const ShapeDesc2D& shape, const Pose2D& pose) = 0;
    virtual void DestroyCollider(IPhysicsCollider2D& collider) = 0;

    /// Every collider overlapping the circle (each once), appended to `results`. A radius of 0
    /// asks for the colliders containing the point; a negative one throws std::invalid_argument.
    virtual void OverlapCircle(const glm::vec2& center, float radius, LayerMask layerMask,
                               std::vector<IPhysicsCollider2D*>& results) const = 0;

    /// Every hit of the ray in no fixed order, up to results.size(); returns the number stored.
    virtual int RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                           LayerMask layerMask, std::span<PhysicsRayHit2D> results) const = 0;
    /// The nearest hit of the ray, if any.
    virtual bool Raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                         LayerMask layerMask, PhysicsRayHit2D& hit) const = 0;

    /// A circle swept along `direction`: every collider it meets, as RaycastAll. A collider the
    /// circle already overlaps at the start is hit at distance 0.
    virtual int CirclecastAll(const glm::vec2& origin, float radius, const glm::vec2& direction,
                              float maxDistance, LayerMask layerMask,
                              std::span<PhysicsRayHit2D> results) const = 0;

    /// The collider's own shape swept from its pose along `direction`, on every layer; the
    /// collider itself is never hit.
    virtual int Cast(const IPhysicsCollider2D& collider, const glm::vec2& direction, float maxDistance,
                     std::span<PhysicsRayHit2D> results) const = 0;
};

}  // namespace Engine
