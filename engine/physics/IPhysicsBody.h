// A body of the physics world: static, kinematic or dynamic, carrying one or more colliders.
// Created by IPhysicsWorld::CreateBody; add shapes with AddCollider.
#pragma once

#include "engine/physics/IPhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class IPhysicsBody {
public:
    virtual ~IPhysicsBody() = default;

    virtual BodyType type() const = 0;
    virtual void type_set(BodyType value) = 0;

    /// Mass in kilograms; only dynamic bodies use it. Not positive throws std::invalid_argument.
    virtual float mass() const = 0;
    virtual void mass_set(float value) = 0;

    /// Whether the world's gravity acts on this body (dynamic bodies only).
    virtual bool useGravity() const = 0;
    virtual void useGravity_set(bool value) = 0;

    /// Drag, per second: without other forces the linear and angular velocities fall as
    /// e^(-rate * seconds). Zero at first.
    virtual void damping_set(float linear, float angular) = 0;

    /// Linear velocity in metres per second, world frame.
    virtual glm::vec3 velocity() const = 0;
    virtual void velocity_set(const glm::vec3& value) = 0;

    /// Angular velocity in radians per second, world frame.
    virtual glm::vec3 angularVelocity() const = 0;
    virtual void angularVelocity_set(const glm::vec3& value) = 0;

    /// Pose of the body in the world as the simulation holds it.
    virtual Pose pose() const = 0;
    /// Puts the body there at once (no sweep, velocity kept).
    virtual void pose_set(const Pose& value) = 0;

    /// Target pose of a kinematic body for the next step; the body moves there during the step
    /// and pushes what it meets with the velocity that move implies.
    virtual void MoveKinematic(const Pose& target) = 0;

    /// Applies a force (spread over the next step) or an impulse (at once) at the centre of mass.
    /// A local-frame vector is turned by the body's rotation first.
    virtual void AddForce(const glm::vec3& force, ForceMode mode, ForceSpace space) = 0;

    /// Attaches a shape at `localPose`; the body owns the returned collider.
    virtual IPhysicsCollider& AddCollider(const ShapeDesc& shape, const Pose& localPose) = 0;
    /// Detaches and destroys a collider of this body; a collider of another body throws
    /// std::invalid_argument.
    virtual void RemoveCollider(IPhysicsCollider& collider) = 0;

    /// Opaque owner pointer (the component layer's rigid body, or none).
    virtual void* userData() const = 0;
    virtual void userData_set(void* value) = 0;
};

}  // namespace Engine
