// One 2D collider of the query world: a shape at a pose, solid or trigger, on one layer.
// Created by IPhysicsWorld2D::CreateCollider; moved by whoever owns it.
#pragma once

#include "engine/physics/PhysicsTypes2D.h"

namespace Engine {

class IPhysicsCollider2D {
public:
    virtual ~IPhysicsCollider2D() = default;

    /// Where the collider's frame is in the plane.
    virtual Pose2D pose() const = 0;
    virtual void pose_set(const Pose2D& value) = 0;

    /// Triggers are reported by queries only while the world's queriesHitTriggers is on.
    virtual bool isTrigger() const = 0;
    virtual void isTrigger_set(bool value) = 0;

    /// Layer number in [0, PhysicsConfig::kLayerCount); out of range throws std::out_of_range.
    virtual int layer() const = 0;
    virtual void layer_set(int value) = 0;

    /// Opaque owner pointer handed back in hits (the component layer's collider).
    virtual void* userData() const = 0;
    virtual void userData_set(void* value) = 0;
};

}  // namespace Engine
