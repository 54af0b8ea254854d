// A body that flies and touches nothing: debris, the fragments of a broken pad. It falls with
// the physics world's gravity, keeps the pushes and the spin it is given and slows with its
// drag, stepped at every fixed step as the simulation steps a dynamic rigid body, but outside
// the simulation: no broadphase entry, no solver, nothing allocated while it flies.
// Start with AddComponent<Ballistic>() on the object it moves, then AddRelativeForce or
// velocity_set; Stop() readies it for reuse. It moves its node's world pose, so give it objects
// nothing else places while they fly.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Ballistic final : public Behaviour {
public:
    Ballistic() = default;
    /// A copy takes the settings and the motion, not a push still pending.
    Ballistic(const Ballistic& other);

    /// Mass in kilograms (1 at first); not positive throws std::invalid_argument.
    float mass() const { return mass_; }
    void mass_set(float value);
    /// Whether the world's gravity acts on it (true at first).
    bool useGravity() const { return useGravity_; }
    void useGravity_set(bool value) { useGravity_ = value; }
    /// Drag per second (0 at first): with no other force the velocity falls as e^(-drag * t).
    /// Negative throws std::invalid_argument.
    float drag() const { return drag_; }
    void drag_set(float value);
    /// The same for the spin.
    float angularDrag() const { return angularDrag_; }
    void angularDrag_set(float value);

    /// Metres per second, world frame.
    const glm::vec3& velocity() const { return velocity_; }
    void velocity_set(const glm::vec3& value) { velocity_ = value; }
    /// Radians per second about a world axis.
    const glm::vec3& angularVelocity() const { return angularVelocity_; }
    void angularVelocity_set(const glm::vec3& value) { angularVelocity_ = value; }

    /// A force acts over the next step, an impulse at once. AddRelativeForce takes the vector
    /// in the node's own frame as it stands now.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    /// No velocity, no spin and no push pending.
    void Stop();

    /// Moves the node one step of `seconds`, falling with `gravity` when it uses gravity;
    /// FixedUpdate calls it with the fixed step and the world's gravity.
    void Step(float seconds, const glm::vec3& gravity);

protected:
    void FixedUpdate() override;

private:
    float mass_ = 1.0f;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};  ///< world frame, acting over the next step
};

}  // namespace Engine
