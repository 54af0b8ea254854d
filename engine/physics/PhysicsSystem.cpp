#include "engine/physics/PhysicsSystem.h"

#include <stdexcept>

#include "engine/backends/box2d/Box2DBackend.h"
#include "engine/backends/bullet/BulletBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {
constexpr const char* kTag = "Physics";
}

PhysicsSystem::PhysicsSystem(Runtime& runtime)
    : runtime_(runtime), world_(CreateBulletPhysicsWorld()), world2D_(CreateBox2DPhysicsWorld()) {
    // Checked before anything is registered, so a throw leaves the plugged-in step and the scene's
    // listeners as they were.
    if (runtime.physicsStep() != nullptr) {
        throw std::logic_error("the runtime already has a physics step plugged in");
    }
    runtime.physicsStep_set(this);
    runtime.scene().AddListener(*this);
}

PhysicsSystem::~PhysicsSystem() {
    // From here RigidBody::Create refuses to enter the simulation, so the body list cannot refill
    // while the loops below empty it.
    closing_ = true;
    while (!colliders2D_.empty()) {
        colliders2D_.back()->Unbind();
    }
    // Colliders go before bodies, because RigidBody::Destroy calls Bind on the colliders it still
    // carries. Each loop ends only because the call takes its own entry off the list.
    while (!colliders_.empty()) {
        colliders_.back().collider->Unbind();
    }
    while (!bodies_.empty()) {
        bodies_.back()->Destroy();
    }
    runtime_.scene().RemoveListener(*this);
    if (runtime_.physicsStep() == this) {
        runtime_.physicsStep_set(nullptr);
    }
}

PhysicsSystem& PhysicsSystem::Of(Runtime& runtime) {
    if (IPhysicsStep* plugged = runtime.physicsStep()) {
        if (auto* system = dynamic_cast<PhysicsSystem*>(plugged)) {
            return *system;
        }
        throw std::logic_error("the runtime's physics step is not a PhysicsSystem");
    }
    // The constructor plugs the system in, so the next call finds it through the branch above. The
    // hook does nothing when run; it exists for the shared pointer it captures.
    auto system = std::make_shared<PhysicsSystem>(runtime);
    // The runtime's hook list is destroyed after its scene, so the system it holds here outlives
    // every body and collider of the scene.
    runtime.AddHook(FramePhase::FrameEnd, [system] {});
    return *system;
}

PhysicsSystem& PhysicsSystem::Current() { return Of(Runtime::Current()); }

void PhysicsSystem::Simulate(float seconds) {
    for (RigidBody* body : bodies_) {
        body->SyncBeforeStep();
    }
    SyncLayers();
    for (const Bound& bound : colliders_) {
        if (bound.collider->ownBody_ != nullptr) {
            bound.collider->SyncPose();
        }
    }
    world_->Step(seconds);
    for (RigidBody* body : bodies_) {
        body->SyncAfterStep();
    }
    for (const PhysicsContact& contact : world_->EnteredContacts()) {
        Collider* a = Collider::Of(contact.a);
        Collider* b = Collider::Of(contact.b);
        if (a != nullptr && b != nullptr) {
            entered_.push_back({*a, *b, contact.isTrigger, contact.point, contact.normal});
        }
    }
}

void PhysicsSystem::ReportContacts() {
    // Only Simulate adds pairs, so handlers cannot grow the list; it keeps its room for the
    // next bounce and a contact frame allocates nothing.
    for (const Entered& pair : entered_) {
        if (pair.a && pair.b) {
            Deliver(*pair.a.get(), *pair.b.get(), pair.isTrigger, pair.point, pair.normal);
        }
        // Tested again because the first delivery's handlers may have destroyed either collider.
        // The normal points towards a, so b gets it reversed: (0, 1, 0) for a resting on b becomes
        // (0, -1, 0).
        if (pair.a && pair.b) {
            Deliver(*pair.b.get(), *pair.a.get(), pair.isTrigger, pair.point, -pair.normal);
        }
    }
    entered_.clear();
}

void PhysicsSystem::Deliver(Collider& self, Collider& other, bool isTrigger, const glm::vec3& point,
                            const glm::vec3& normal) {
    const WeakRef<Collider> otherRef(other);
    const RigidBody* selfBody = self.attachedRigidbody();
    const RigidBody* otherBody = other.attachedRigidbody();
    // A side without a body counts as still: self moving at (0, -3, 0) against a bare collider
    // gives (0, -3, 0), and the other side's delivery gives (0, 3, 0).
    const glm::vec3 relative = (selfBody != nullptr ? selfBody->velocity() : glm::vec3(0.0f)) -
                               (otherBody != nullptr ? otherBody->velocity() : glm::vec3(0.0f));
    const Collision collision(other, point, normal, relative);

    // The collider's own object hears it, and so does the object of the body it rides.
    behaviours_.clear();
    self.gameObject().GetComponents(behaviours_);
    // Skipped when the body sits on the collider's own object, or its behaviours would be told
    // twice.
    if (selfBody != nullptr && &selfBody->gameObject() != &self.gameObject()) {
        selfBody->gameObject().GetComponents(behaviours_);
    }
    receivers_.assign(behaviours_.begin(), behaviours_.end());
    for (const auto& receiver : receivers_) {
        Behaviour* behaviour = receiver.get();
        // Tested for each receiver, since an earlier handler may have destroyed this one or the
        // other collider, or switched the object off.
        if (behaviour == nullptr || !otherRef || !behaviour->gameObject().activeInHierarchy()) {
            continue;
        }
        try {
            if (isTrigger) {
                behaviour->OnTriggerEnter(other);
            } else {
                behaviour->OnCollisionEnter(collision);
            }
        } catch (const std::exception& error) {
            // The handler may have destroyed its own behaviour before throwing, so the name is
            // read through the weak reference. Catching here lets the remaining receivers still be
            // told.
            Log::Error(kTag, "{0} of '{1}' failed: {2}", isTrigger ? "OnTriggerEnter" : "OnCollisionEnter",
                       receiver ? receiver->name() : std::string("(destroyed)"), error.what());
        }
    }
}

void PhysicsSystem::OnActiveChanged(GameObject& gameObject, bool active) {
    if (!active) {
        // Colliders leave before the body, whose Destroy would otherwise bind those it still
        // carries again.
        for (Collider2D* collider : gameObject.GetComponents<Collider2D>()) {
            collider->Unbind();
        }
        for (Collider* collider : gameObject.GetComponents<Collider>()) {
            collider->Unbind();
        }
        if (auto* body = gameObject.GetComponent<RigidBody>()) {
            body->Destroy();
        }
        return;
    }
    // The body enters first; Create rebinds colliders already bound below it, so binding them
    // earlier would do that work twice.
    if (auto* body = gameObject.GetComponent<RigidBody>()) {
        body->Create();
    }
    for (Collider* collider : gameObject.GetComponents<Collider>()) {
        collider->Bind();
    }
    for (Collider2D* collider : gameObject.GetComponents<Collider2D>()) {
        collider->Bind();
    }
}

void PhysicsSystem::SyncLayers() {
    for (Bound& bound : colliders_) {
        if (const int now = bound.object->layer(); now != bound.layer) {
            bound.layer = now;
            bound.handle->layer_set(now);
        }
    }
}

void PhysicsSystem::SyncColliders2D() {
    // A collider whose scale changed rebuilds itself, which reorders the list: walk a copy.
    const std::vector<Collider2D*> colliders = colliders2D_;
    for (Collider2D* collider : colliders) {
        collider->SyncBeforeQuery();
    }
}

std::vector<PhysicsRayHit>& PhysicsSystem::Scratch(std::size_t size) {
    // The buffer only grows: asking for 16 after 64 leaves 64 entries, old hits included, so
    // callers must go by their hit count, not the size. Growing may move the entries, and a nested
    // query overwrites them.
    if (scratch_.size() < size) {
        scratch_.resize(size);
    }
    return scratch_;
}

std::vector<PhysicsRayHit2D>& PhysicsSystem::Scratch2D(std::size_t size) {
    if (scratch2D_.size() < size) {
        scratch2D_.resize(size);
    }
    return scratch2D_;
}

// [SECTION] Collision

GameObject& Collision::gameObject() const { return collider_->gameObject(); }
Transform& Collision::transform() const { return collider_->transform(); }
RigidBody* Collision::rigidbody() const { return collider_->attachedRigidbody(); }

}  // namespace Engine
