// The 3D physics world: bodies with colliders, a layer collision matrix, fixed steps that
// report entering contacts, ray casts and box overlaps. Start with CreateBody and Step.
// Backends: engine/backends/bullet (CreateBulletPhysicsWorld).
#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

#include "engine/physics/IPhysicsBody.h"
#include "engine/physics/IPhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

/// One ray hit: where, the surface normal there, how far along the ray, and on which collider.
struct PhysicsRayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    IPhysicsCollider* collider = nullptr;
};

/// A pair of colliders that began touching during the last step; `a` is the one created first.
/// `isTrigger` when either side is a trigger. `point` and `normal` (pointing from b towards a)
/// come from the deepest point.
struct PhysicsContact {
    IPhysicsCollider* a = nullptr;
    IPhysicsCollider* b = nullptr;
    bool isTrigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class IPhysicsWorld {
public:
    virtual ~IPhysicsWorld() = default;

    /// Acceleration of gravity in metres per second squared.
    virtual glm::vec3 gravity() const = 0;
    virtual void gravity_set(const glm::vec3& value) = 0;

    /// Whether queries asked with QueryTriggers::UseGlobal report triggers (true at first).
    virtual bool queriesHitTriggers() const = 0;
    virtual void queriesHitTriggers_set(bool value) = 0;

    /// A new body at `pose`, with no colliders yet. The world owns it.
    virtual IPhysicsBody& CreateBody(BodyType type, const Pose& pose) = 0;
    /// Destroys a body and its colliders; contacts naming them are forgotten.
    virtual void DestroyBody(IPhysicsBody& body) = 0;

    /// Layer collision matrix: whether colliders on layers a and b touch (all pairs at first).
    /// Layers out of [0, kLayerCount) throw std::out_of_range.
    virtual void IgnoreLayerCollision(int a, int b, bool ignore) = 0;
    virtual bool GetIgnoreLayerCollision(int a, int b) const = 0;

    /// Runs one step of `seconds`, then collects the pairs that began touching.
    virtual void Step(float seconds) = 0;
    /// Pairs that began touching during the last step, each once, ordered by their colliders'
    /// creation, so every run reports them alike.
    virtual std::span<const PhysicsContact> EnteredContacts() const = 0;

    /// The nearest hits of the ray (one per collider, nearest first, ties in creation order), up
    /// to results.size(); returns the number stored.
    /// `direction` need not be normalised; a zero direction hits nothing.
    virtual int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, QueryTriggers triggers,
                           std::span<PhysicsRayHit> results) const = 0;
    /// The nearest hit of the ray, if any.
    virtual bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         LayerMask layerMask, QueryTriggers triggers, PhysicsRayHit& hit) const = 0;
    /// Every collider overlapping the box (each once, in creation order), appended to `results`. Zero half edges
    /// are allowed (a flat box, a point); negative ones throw std::invalid_argument.
    virtual void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                            const glm::quat& rotation, LayerMask layerMask, QueryTriggers triggers,
                            std::vector<IPhysicsCollider*>& results) const = 0;
};

}  // namespace Engine
