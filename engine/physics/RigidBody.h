// A rigid body on a scene object: dynamic (moved by the simulation, which moves the node) or
// kinematic (follows its node every physics step and pushes what it meets). Colliders on the
// object and below it move with it. Start with AddComponent<RigidBody>() and a collider.
// There is no pose interpolation: a dynamic body's node shows the pose of the last physics step.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/IPhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Collider;
class PhysicsSystem;

class RigidBody final : public Component {
public:
    RigidBody() = default;
    /// A copy takes the settings, not the place in the simulation.
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    /// Mass in kilograms (1 at first); not positive throws std::invalid_argument.
    float mass() const { return mass_; }
    void mass_set(float value);

    /// Whether the world's gravity acts on the body (true at first).
    bool useGravity() const { return useGravity_; }
    void useGravity_set(bool value);

    /// Drag per second (0 at first): with no other force the velocity falls as e^(-drag * t).
    /// Negative throws std::invalid_argument.
    float drag() const { return drag_; }
    void drag_set(float value);
    /// The same for the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void angularDrag_set(float value);

    /// A kinematic body follows its node; a dynamic one moves its node.
    bool isKinematic() const { return isKinematic_; }
    void isKinematic_set(bool value);

    /// Linear velocity, metres per second, world frame.
    glm::vec3 velocity() const;
    void velocity_set(const glm::vec3& value);
    /// Angular velocity, radians per second, world frame.
    glm::vec3 angularVelocity() const;
    void angularVelocity_set(const glm::vec3& value);

    /// Pushes the body at its centre of mass: a force acts over the next physics step, an
    /// impulse at once. AddRelativeForce takes the vector in the body's own frame.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    /// Puts the node at a world pose and has the body jump there at the next step instead of
    /// sweeping through what lies between. A body also jumps to its node on its first step after
    /// it enters the simulation (creation, activation), so placing a fresh object is never swept.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    friend class Collider;
    friend class PhysicsSystem;

    /// Enters the simulation at the node's pose and takes over the colliders below it.
    void Create();
    /// Leaves the simulation; its colliders find another body or stand on their own.
    void Destroy();
    /// The nearest rigid body at or above `node` that is in the simulation, or nullptr.
    static RigidBody* FindLive(const Transform& node);
    /// Before a step: a kinematic body heads for its node, a dynamic one jumps to a moved node;
    /// a body with a jump pending jumps to its node either way.
    void SyncBeforeStep();
    void SyncAfterStep();
    BodyType type() const { return isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic; }

    PhysicsSystem* system_ = nullptr;
    IPhysicsBody* body_ = nullptr;
    std::vector<Collider*> colliders_;  ///< colliders bound to this body
    std::size_t slot_ = 0;              ///< its entry in the system's list while live
    Pose written_;                      ///< pose last written to the node (dynamic bodies)
    bool jumpPending_ = false;          ///< the next step puts the body at its node unswept
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace Engine
