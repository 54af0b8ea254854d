// What a behaviour hears when one of its solid colliders begins touching another solid one.
// Delivered by the physics system to `Behaviour::OnCollisionEnter` after each physics step.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

class Collision {
public:
    Collision(Collider& other, const glm::vec3& point, const glm::vec3& normal, const glm::vec3& relativeVelocity)
        : collider_(&other), point_(point), normal_(normal), relativeVelocity_(relativeVelocity) {}

    /// The other collider of the pair.
    Collider& collider() const { return *collider_; }
    /// The other collider's object, node and rigid body (nullptr for a static collider).
    GameObject& gameObject() const;
    Transform& transform() const;
    RigidBody* rigidbody() const;

    /// The deepest point of the first touch, and the normal there pointing towards the receiver.
    const glm::vec3& point() const { return point_; }
    const glm::vec3& normal() const { return normal_; }
    /// Velocity of the receiver's body relative to the other's at the touch, metres per second.
    const glm::vec3& relativeVelocity() const { return relativeVelocity_; }

private:
    Collider* collider_;
    glm::vec3 point_;
    glm::vec3 normal_;
    glm::vec3 relativeVelocity_;
};

}  // namespace Engine
