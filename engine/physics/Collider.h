// Base of the 3D colliders: a shape on a scene object, solid or trigger, moving with the nearest
// rigid body at or above its object, or standing on its own when there is none.
// Start with SphereCollider, BoxCollider or ConvexCollider; the physics system does the rest.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/IPhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports entering colliders but pushes nothing; switchable at any time.
    bool isTrigger() const { return isTrigger_; }
    void isTrigger_set(bool value);

    /// Offset of the shape from the object's origin, in the object's frame.
    const glm::vec3& center() const { return center_; }
    void center_set(const glm::vec3& value);

    /// Surface values (see IPhysicsCollider): friction 0.5, restitution 0, rolling friction 0.
    float friction() const { return friction_; }
    void friction_set(float value);
    float restitution() const { return restitution_; }
    void restitution_set(float value);
    float rollingFriction() const { return rollingFriction_; }
    void rollingFriction_set(float value);

    /// Takes the node's current scale and its place within its body again. Both are read when
    /// the collider enters the simulation and when a shape setting changes, not every step:
    /// call this after rescaling the node or moving it relative to its body.
    void Refresh() { ShapeChanged(); }

    /// The rigid body this collider moves with, or nullptr for a collider standing on its own.
    RigidBody* attachedRigidbody() const { return rigidBody_; }

    /// The collider that owns a backend collider (nullptr for one of another owner).
    static Collider* Of(const IPhysicsCollider* handle);

protected:
    Collider() = default;
    /// A copy takes the settings, not the place in the simulation.
    Collider(const Collider& other);

    /// The shape at the object's world scale `scale`.
    virtual ShapeDesc MakeShape(const glm::vec3& scale) const = 0;
    /// Rebuilds the shape in the simulation after a shape setting changed.
    void ShapeChanged();

    void OnAttached() override;
    void OnDetaching() override;

private:
    friend class PhysicsSystem;
    friend class RigidBody;

    /// Enters the simulation on the nearest live rigid body or on a static body of its own.
    void Bind();
    void Unbind();
    /// Lets go of the backend collider without removing it, for a body that is about to go.
    void Forget();
    /// Per step, for a collider standing on its own: follows its node.
    void SyncPose();
    void ApplySettings();

    PhysicsSystem* system_ = nullptr;
    IPhysicsCollider* handle_ = nullptr;
    IPhysicsBody* ownBody_ = nullptr;  ///< static body when no rigid body carries the collider
    RigidBody* rigidBody_ = nullptr;
    std::size_t slot_ = 0;  ///< its entry in the system's list while bound
    Pose ownPose_;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    float rollingFriction_ = 0.0f;
};

}  // namespace Engine
