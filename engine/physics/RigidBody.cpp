#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ValueChecks.h"

namespace Engine {

namespace {

Pose NodePose(const Transform& node) { return {node.position(), node.rotation()}; }

/// Close enough that the node was not moved by anyone but the simulation.
bool Same(const Pose& a, const Pose& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so the limit allows about 0.16 degrees.
    return glm::length(a.position - b.position) <= 1e-4f && std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - 1e-6f;
}

}  // namespace

// The getters give a live body's current velocities, not the last stored ones. The body pointer,
// slot and collider list keep their defaults until the copy's own Create.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

RigidBody::~RigidBody() { Destroy(); }

void RigidBody::mass_set(float value) {
    // Checked before storing, so a rejected value changes neither the setting nor the body.
    CheckPositive(value, "mass");
    mass_ = value;
    if (body_ != nullptr) {
        body_->mass_set(value);
    }
}

void RigidBody::drag_set(float value) {
    CheckNotNegative(value, "drag");
    drag_ = value;
    if (body_ != nullptr) {
        body_->damping_set(drag_, angularDrag_);
    }
}

void RigidBody::angularDrag_set(float value) {
    CheckNotNegative(value, "angularDrag");
    angularDrag_ = value;
    if (body_ != nullptr) {
        body_->damping_set(drag_, angularDrag_);
    }
}

void RigidBody::useGravity_set(bool value) {
    useGravity_ = value;
    if (body_ != nullptr) {
        body_->useGravity_set(value);
    }
}

void RigidBody::isKinematic_set(bool value) {
    isKinematic_ = value;
    if (body_ != nullptr) {
        body_->type_set(type());
        // Kinematic steps leave written_ alone; without this, a switch to dynamic would look like
        // a moved node and make the body jump.
        written_ = NodePose(transform());
    }
}

glm::vec3 RigidBody::velocity() const { return body_ != nullptr ? body_->velocity() : velocity_; }

void RigidBody::velocity_set(const glm::vec3& value) {
    velocity_ = value;
    if (body_ != nullptr) {
        body_->velocity_set(value);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return body_ != nullptr ? body_->angularVelocity() : angularVelocity_;
}

void RigidBody::angularVelocity_set(const glm::vec3& value) {
    angularVelocity_ = value;
    if (body_ != nullptr) {
        body_->angularVelocity_set(value);
    }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Without a body the push is dropped, not kept for later; a velocity set then is kept and
    // applied by Create.
    if (body_ != nullptr) {
        body_->AddForce(force, mode, ForceSpace::World);
    }
}

void RigidBody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    if (body_ != nullptr) {
        body_->AddForce(force, mode, ForceSpace::Local);
    }
}

void RigidBody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    // The node moves at once, the body only in the next SyncBeforeStep, which tests this flag
    // before the kinematic case.
    jumpPending_ = true;
}

void RigidBody::OnAttached() { Create(); }

void RigidBody::OnDetaching() { Destroy(); }

RigidBody* RigidBody::FindLive(const Transform& node) {
    for (const Transform* at = &node; at != nullptr; at = at->parent()) {
        // A body that is not in the simulation is passed over and the search goes on upwards.
        if (auto* body = at->gameObject().GetComponent<RigidBody>(); body != nullptr && body->body_ != nullptr) {
            return body;
        }
    }
    return nullptr;
}

void RigidBody::Create() {
    if (body_ != nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    PhysicsSystem& system = PhysicsSystem::Of(scene().runtime());
    if (system.closing_) {
        return;
    }
    written_ = NodePose(transform());
    jumpPending_ = true;  // the node may still be placed before the first step
    body_ = &system.world().CreateBody(type(), written_);
    system_ = &system;
    body_->userData_set(this);
    body_->mass_set(mass_);
    body_->useGravity_set(useGravity_);
    body_->damping_set(drag_, angularDrag_);
    body_->velocity_set(velocity_);
    body_->angularVelocity_set(angularVelocity_);
    slot_ = system.bodies_.size();
    system.bodies_.push_back(this);
    // Colliders below that stood on their own, or rode a body further up, now ride this one.
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        // FindLive can return this body only because body_ is set by now. A collider with a nearer
        // live body between it and this object keeps that one.
        if (collider->handle_ != nullptr && FindLive(collider->transform()) == this &&
            collider->rigidBody_ != this) {
            collider->Unbind();
            collider->Bind();
        }
    }
}

void RigidBody::Destroy() {
    if (body_ == nullptr) {
        return;
    }
    // The world takes the body's shapes with it, so the colliders only let go of theirs here:
    // removing them one by one would rebuild the body's shape each time.
    const std::vector<Collider*> carried = colliders_;
    for (Collider* collider : carried) {
        collider->Forget();
    }
    velocity_ = body_->velocity();
    angularVelocity_ = body_->angularVelocity();
    auto& bodies = system_->bodies_;
    // The last entry fills the gap: removing slot 0 of A, B, C leaves C, B, and C's slot becomes
    // 0. For the last entry itself both assignments change nothing.
    bodies[slot_] = bodies.back();
    bodies[slot_]->slot_ = slot_;
    bodies.pop_back();
    system_->world().DestroyBody(*body_);
    // Cleared before the colliders bind again, so that FindLive passes this body over.
    body_ = nullptr;
    // Colliders that stay in the scene find another body or stand on their own.
    for (Collider* collider : carried) {
        if (!collider->gameObject().destroyPending()) {
            collider->Bind();
        }
    }
}

void RigidBody::SyncBeforeStep() {
    const Pose node = NodePose(transform());
    if (jumpPending_) {
        body_->pose_set(node);
        written_ = node;
        jumpPending_ = false;
    } else if (isKinematic_) {
        body_->MoveKinematic(node);
    } else if (!Same(node, written_)) {
        body_->pose_set(node);  // someone moved the node: the body jumps there
        written_ = node;
    }
}

void RigidBody::SyncAfterStep() {
    if (isKinematic_) {
        return;
    }
    // Remembered as the simulation's own write, so the next SyncBeforeStep does not take it for a
    // move by someone else.
    written_ = body_->pose();
    transform().SetPositionAndRotation(written_.position, written_.rotation);
}

}  // namespace Engine
