/*
 * Keeps a scene collider's settings and mirrors them into the physics backend while it is bound.
 * Attaching calls Bind, which builds the shape and hangs it on a rigid body or on a static body of
 * its own; detaching and destruction call Unbind. A non-null `handle_` marks the bound state, and
 * setters called outside it just store values for the next Bind. Trigger and surface values go
 * straight to the handle, while shape changes rebuild it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ValueChecks.h"

namespace Engine {

// The handle, body and slot keep their defaults, so the copy starts unbound and needs its own
// Bind.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      center_(other.center_),
      friction_(other.friction_),
      restitution_(other.restitution_),
      rollingFriction_(other.rollingFriction_) {}

Collider::~Collider() { Unbind(); }

Collider* Collider::Of(const IPhysicsCollider* handle) {
    return handle == nullptr ? nullptr : static_cast<Collider*>(handle->userData());
}

void Collider::isTrigger_set(bool value) {
    isTrigger_ = value;
    if (handle_ != nullptr) {
        handle_->isTrigger_set(value);
    }
}

void Collider::center_set(const glm::vec3& value) {
    center_ = value;
    // The centre is baked into the local pose at Bind, so the handle has to be rebuilt.
    ShapeChanged();
}

void Collider::friction_set(float value) {
    // Checked before the store, so a throw here leaves the old value in place.
    CheckNotNegative(value, "friction");
    friction_ = value;
    ApplySettings();
}

void Collider::restitution_set(float value) {
    CheckNotNegative(value, "restitution");
    restitution_ = value;
    ApplySettings();
}

void Collider::rollingFriction_set(float value) {
    CheckNotNegative(value, "rollingFriction");
    rollingFriction_ = value;
    ApplySettings();
}

void Collider::ShapeChanged() {
    if (handle_ != nullptr) {
        Unbind();
        Bind();
    }
}

void Collider::OnAttached() { Bind(); }

void Collider::OnDetaching() { Unbind(); }

void Collider::Bind() {
    if (handle_ != nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    PhysicsSystem& system = PhysicsSystem::Of(scene().runtime());
    if (system.closing_) {
        return;
    }
    const Transform& node = transform();
    const glm::vec3 scale = ShapeScaleOf(node);
    const ShapeDesc shape = MakeShape(scale);
    const Pose world{node.position(), node.rotation()};
    RigidBody* carrier = RigidBody::FindLive(node);
    Pose local;
    IPhysicsBody* body = nullptr;
    if (carrier != nullptr) {
        // The conjugate inverts a unit quaternion. With an unrotated carrier at x = 10 and this
        // node at x = 12, the local x is 2.
        const glm::quat inverse = glm::conjugate(carrier->transform().rotation());
        local = {inverse * (world.position - carrier->transform().position()), inverse * world.rotation};
        body = carrier->body_;
    } else {
        ownBody_ = &system.world().CreateBody(BodyType::Static, world);
        ownPose_ = world;
        body = ownBody_;
    }
    // The offset scales with the shape: centre x 1 at scale 2 adds 2 along the local x axis.
    local.position += local.rotation * (center_ * scale);
    try {
        handle_ = &body->AddCollider(shape, local);
    } catch (...) {
        // `handle_` is still null here, so Unbind would skip this body; it must be destroyed now
        // or it would stay in the world.
        if (ownBody_ != nullptr) {
            system.world().DestroyBody(*ownBody_);
            ownBody_ = nullptr;
        }
        throw;
    }
    system_ = &system;
    rigidBody_ = carrier;
    if (carrier != nullptr) {
        carrier->colliders_.push_back(this);
    }
    handle_->userData_set(this);
    handle_->layer_set(gameObject().layer());
    // Invariant while bound: the system's entry at `slot_` is this collider, which lets Forget
    // remove it without a search.
    slot_ = system.colliders_.size();
    system.colliders_.push_back({this, &gameObject(), handle_, gameObject().layer()});
    ApplySettings();
}

void Collider::Unbind() {
    if (handle_ == nullptr) {
        return;
    }
    if (ownBody_ != nullptr) {
        system_->world().DestroyBody(*ownBody_);
    } else {
        handle_->body().RemoveCollider(*handle_);
    }
    // Comes last, since it clears the pointers the removal above needs.
    Forget();
}

void Collider::Forget() {
    if (handle_ == nullptr) {
        return;
    }
    if (rigidBody_ != nullptr) {
        std::erase(rigidBody_->colliders_, this);
    }
    auto& bound = system_->colliders_;
    // The last entry fills the gap and its collider learns the new slot. Of 5 entries, removing
    // slot 1 moves entry 4 to 1 and leaves 4.
    bound[slot_] = bound.back();
    bound[slot_].collider->slot_ = slot_;
    bound.pop_back();
    handle_ = nullptr;
    ownBody_ = nullptr;
    rigidBody_ = nullptr;
}

void Collider::ApplySettings() {
    if (handle_ == nullptr) {
        return;
    }
    handle_->isTrigger_set(isTrigger_);
    handle_->friction_set(friction_);
    handle_->restitution_set(restitution_);
    handle_->rollingFriction_set(rollingFriction_);
}

void Collider::SyncPose() {
    const Pose now{transform().position(), transform().rotation()};
    // Compared with the last pose sent, so a resting node costs no backend call. `ownBody_` must
    // be set, so this is just for colliders without a carrier.
    if (now.position != ownPose_.position || now.rotation != ownPose_.rotation) {
        ownBody_->pose_set(now);
        ownPose_ = now;
    }
}

}  // namespace Engine
