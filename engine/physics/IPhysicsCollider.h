// One shape attached to a physics body: solid or trigger, on one layer, at a pose in the body.
// Created by IPhysicsBody::AddCollider; lives until removed or until its body is destroyed.
#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class IPhysicsBody;

class IPhysicsCollider {
public:
    virtual ~IPhysicsCollider() = default;

    /// The body this collider is attached to.
    virtual IPhysicsBody& body() const = 0;

    /// A trigger reports overlaps but takes part in no contact response. Switchable at any time.
    virtual bool isTrigger() const = 0;
    virtual void isTrigger_set(bool value) = 0;

    /// Layer number in [0, PhysicsConfig::kLayerCount); out of range throws std::out_of_range.
    virtual int layer() const = 0;
    virtual void layer_set(int value) = 0;

    /// Pose of the shape in its body's frame.
    virtual Pose localPose() const = 0;
    virtual void localPose_set(const Pose& value) = 0;

    /// Surface of the shape. Where two colliders touch, frictions multiply, the larger
    /// restitution wins, and each side's rolling friction is scaled by the other's friction.
    virtual float friction() const = 0;
    virtual void friction_set(float value) = 0;
    virtual float restitution() const = 0;
    virtual void restitution_set(float value) = 0;
    virtual float rollingFriction() const = 0;
    virtual void rollingFriction_set(float value) = 0;

    /// Opaque owner pointer handed back in hits and contacts (the component layer's collider).
    virtual void* userData() const = 0;
    virtual void userData_set(void* value) = 0;
};

}  // namespace Engine
