// The 3D physics queries and world settings of the running engine, for code above the engine:
// gravity, the layer collision matrix, ray casts and box overlaps. Start with Physics::Raycast.
// Every call works on PhysicsSystem::Current().
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Collider;
class RigidBody;
class Transform;

/// One ray hit: point, surface normal, distance along the ray and the collider hit. The record
/// of no hit is all zero.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    bool operator==(const RaycastHit&) const = default;

    /// The body the hit collider rides, or nullptr (also for the record of no hit).
    RigidBody* rigidbody() const;
    /// The hit collider's node, or nullptr.
    Transform* transform() const;
};

class Physics {
public:
    /// World gravity in metres per second squared.
    static glm::vec3 gravity();
    static void gravity_set(const glm::vec3& value);

    /// Whether queries asked with QueryTriggers::UseGlobal report triggers (true at first).
    static bool queriesHitTriggers();
    static void queriesHitTriggers_set(bool value);

    /// Whether colliders on layers a and b touch; layers outside 0..31 throw std::out_of_range.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// The nearest hit of the ray within maxDistance; `hit` is the zero record when there is none.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY, LayerMask layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The nearest hits of the ray (nearest first, ties in creation order), up to results.size();
    /// returns the number stored.
    static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                               float maxDistance = INFINITY, LayerMask layerMask = kAllLayers,
                               QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Every collider overlapping the box of `halfExtents` at `center`, turned by `rotation`.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                             LayerMask layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace Engine
