#include "engine/physics/Ballistic.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ValueChecks.h"

namespace Engine {

namespace {

// The rotation of one step of spin `omega`, as the simulation takes it: past an eighth of a turn
// a step the angle is limited but the axis part is not, so a fast spin turns by less than it
// asks yet more than the limit. Built alike, a body turns alike in and out of the simulation.
glm::quat TurnOf(const glm::vec3& omega, float seconds) {
    constexpr float kMostTurn = 0.25f * glm::pi<float>();
    float speed = glm::length(omega);
    if (speed * seconds > kMostTurn) {
        speed = kMostTurn / seconds;
    }
    const glm::vec3 axis = speed < 0.001f
                               ? omega * (0.5f * seconds - seconds * seconds * seconds * 0.020833333333f * speed * speed)
                               : omega * (std::sin(0.5f * speed * seconds) / speed);
    return glm::quat(std::cos(0.5f * speed * seconds), axis.x, axis.y, axis.z);
}

}  // namespace

Ballistic::Ballistic(const Ballistic& other)
    : Behaviour(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

void Ballistic::mass_set(float value) {
    CheckPositive(value, "mass");
    mass_ = value;
}

void Ballistic::drag_set(float value) {
    CheckNotNegative(value, "drag");
    drag_ = value;
}

void Ballistic::angularDrag_set(float value) {
    CheckNotNegative(value, "angularDrag");
    angularDrag_ = value;
}

void Ballistic::AddForce(const glm::vec3& force, ForceMode mode) {
    if (mode == ForceMode::Force) {
        force_ += force;
    } else {
        velocity_ += force / mass_;
    }
}

void Ballistic::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Ballistic::Stop() {
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    force_ = glm::vec3(0.0f);
}

void Ballistic::FixedUpdate() { Step(time().deltaTime(), Physics::gravity()); }

void Ballistic::Step(float seconds, const glm::vec3& gravity) {
    // The simulation's order: drag first, then the step's forces, then the move at the new
    // velocity.
    if (drag_ > 0.0f) {
        velocity_ *= std::exp(-drag_ * seconds);
    }
    if (angularDrag_ > 0.0f) {
        angularVelocity_ *= std::exp(-angularDrag_ * seconds);
    }
    velocity_ += (force_ / mass_ + (useGravity_ ? gravity : glm::vec3(0.0f))) * seconds;
    force_ = glm::vec3(0.0f);

    Transform& node = transform();
    const glm::vec3 position = node.position() + velocity_ * seconds;
    glm::quat rotation = node.rotation();
    if (angularVelocity_ != glm::vec3(0.0f)) {
        rotation = glm::normalize(TurnOf(angularVelocity_, seconds) * rotation);
    }
    node.SetPositionAndRotation(position, rotation);
}

}  // namespace Engine
