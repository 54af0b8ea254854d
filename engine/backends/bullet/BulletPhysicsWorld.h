// Internal to the Bullet backend: the world, body and collider classes behind IPhysicsWorld.
// Each body is one btRigidBody; several colliders share it through a btCompoundShape, and a
// trigger child is told apart per contact point (Bullet itself knows triggers only per object).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/IPhysicsWorld.h"
#include "engine/physics/PhysicsConfig.h"

namespace Engine::Bullet {

class BulletWorld;
class BulletBody;

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline Pose ToPose(const btTransform& t) {
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

class BulletCollider final : public IPhysicsCollider {
public:
    BulletCollider(BulletBody& body, std::unique_ptr<btCollisionShape> shape, const Pose& localPose,
                   std::uint64_t serial);

    IPhysicsBody& body() const override;
    bool isTrigger() const override { return isTrigger_; }
    void isTrigger_set(bool value) override;
    int layer() const override { return layer_; }
    void layer_set(int value) override;
    Pose localPose() const override { return localPose_; }
    void localPose_set(const Pose& value) override;
    float friction() const override { return friction_; }
    void friction_set(float value) override { friction_ = value; }
    float restitution() const override { return restitution_; }
    void restitution_set(float value) override { restitution_ = value; }
    float rollingFriction() const override { return rollingFriction_; }
    void rollingFriction_set(float value) override { rollingFriction_ = value; }
    void* userData() const override { return userData_; }
    void userData_set(void* value) override { userData_ = value; }

    btCollisionShape& shape() const { return *shape_; }
    /// Creation order in the world; orders the two sides of a contact the same way every run.
    std::uint64_t serial() const { return serial_; }

private:
    BulletBody& body_;
    std::unique_ptr<btCollisionShape> shape_;
    Pose localPose_;
    std::uint64_t serial_;
    bool isTrigger_ = false;
    int layer_ = 0;
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    float rollingFriction_ = 0.0f;
    void* userData_ = nullptr;
};

/// Hands Bullet the target pose of a kinematic body, so Bullet derives the body's velocity.
class KinematicMotionState final : public btMotionState {
public:
    void getWorldTransform(btTransform& worldTrans) const override { worldTrans = target; }
    void setWorldTransform(const btTransform&) override {}
    btTransform target = btTransform::getIdentity();
};

class BulletBody final : public IPhysicsBody {
public:
    BulletBody(BulletWorld& world, BodyType type, const Pose& pose);
    ~BulletBody() override;

    BodyType type() const override { return type_; }
    void type_set(BodyType value) override;
    float mass() const override { return mass_; }
    void mass_set(float value) override;
    bool useGravity() const override { return useGravity_; }
    void useGravity_set(bool value) override;
    void damping_set(float linear, float angular) override;
    glm::vec3 velocity() const override;
    void velocity_set(const glm::vec3& value) override;
    glm::vec3 angularVelocity() const override;
    void angularVelocity_set(const glm::vec3& value) override;
    Pose pose() const override;
    void pose_set(const Pose& value) override;
    void MoveKinematic(const Pose& target) override;
    void AddForce(const glm::vec3& force, ForceMode mode, ForceSpace space) override;
    IPhysicsCollider& AddCollider(const ShapeDesc& shape, const Pose& localPose) override;
    void RemoveCollider(IPhysicsCollider& collider) override;
    void* userData() const override { return userData_; }
    void userData_set(void* value) override { userData_ = value; }

    BulletWorld& world() const { return world_; }
    btRigidBody& rigidBody() { return *rigidBody_; }
    const btRigidBody& rigidBody() const { return *rigidBody_; }
    const std::vector<std::unique_ptr<BulletCollider>>& colliders() const { return colliders_; }

    /// The collider a contact or ray names by its compound child index (-1: the only shape).
    BulletCollider* ColliderAt(int childIndex) const;

    /// Summary of the colliders, kept for the broadphase filter and the per-point filter.
    LayerMask layerBits() const { return layerBits_; }
    LayerMask collideMask() const { return collideMask_; }
    bool hasTrigger() const { return hasTrigger_; }
    bool allTriggers() const { return !colliders_.empty() && triggerCount_ == colliders_.size(); }
    bool isDynamic() const { return type_ == BodyType::Dynamic; }

    /// Recomputes the summary after a collider's trigger flag, layer or the matrix changed.
    void RefreshFilter();
    /// Rebuilds the collision shape after colliders were added, removed or moved.
    void RebuildShape();
    void ApplyWorldGravity(const btVector3& gravity);

private:
    void ApplyTypeAndMass();
    /// Undoes a kinematic body's rest: its velocity and bounds are Bullet's to keep again.
    void KeepKinematicAwake();

    BulletWorld& world_;
    BodyType type_;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    void* userData_ = nullptr;
    std::vector<std::unique_ptr<BulletCollider>> colliders_;
    btCompoundShape compound_;
    btEmptyShape empty_;
    KinematicMotionState motionState_;
    std::unique_ptr<btRigidBody> rigidBody_;
    bool usesCompound_ = false;
    int stillSteps_ = 0;  ///< steps a kinematic body was asked to stay where it is (2: resting)
    LayerMask layerBits_ = 0;
    LayerMask collideMask_ = 0;
    bool hasTrigger_ = false;
    std::size_t triggerCount_ = 0;
};

class BulletWorld final : public IPhysicsWorld {
public:
    BulletWorld();
    ~BulletWorld() override;

    glm::vec3 gravity() const override;
    void gravity_set(const glm::vec3& value) override;
    bool queriesHitTriggers() const override { return queriesHitTriggers_; }
    void queriesHitTriggers_set(bool value) override { queriesHitTriggers_ = value; }
    IPhysicsBody& CreateBody(BodyType type, const Pose& pose) override;
    void DestroyBody(IPhysicsBody& body) override;
    void IgnoreLayerCollision(int a, int b, bool ignore) override;
    bool GetIgnoreLayerCollision(int a, int b) const override;
    void Step(float seconds) override;
    std::span<const PhysicsContact> EnteredContacts() const override { return entered_; }
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   LayerMask layerMask, QueryTriggers triggers,
                   std::span<PhysicsRayHit> results) const override;
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 LayerMask layerMask, QueryTriggers triggers, PhysicsRayHit& hit) const override;
    void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& rotation, LayerMask layerMask, QueryTriggers triggers,
                    std::vector<IPhysicsCollider*>& results) const override;

    /// Layers that layer `layer` touches.
    LayerMask LayerRow(int layer) const { return matrix_[static_cast<std::size_t>(layer)]; }
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    /// Takes a body out of the simulation and puts it back, so pairs are filtered afresh.
    void Readd(BulletBody& body);
    std::uint64_t NextSerial() { return nextSerial_++; }
    /// Wakes every sleeping dynamic body before the next step: something that may have held one
    /// up moved or went.
    void WakeAll();
    /// Forgets every remembered contact that names the collider.
    void ForgetCollider(const IPhysicsCollider& collider);

    /// Called by the dispatcher after each pair's narrow phase: drops points that must not push
    /// (trigger children, layers that do not touch), notes trigger overlaps and gives the rest
    /// the surface values of the two colliders.
    void FilterPairPoints(btBroadphasePair& pair);

private:
    struct Touch {
        BulletCollider* a;
        BulletCollider* b;
        bool isTrigger;
        float depth;  ///< most negative distance seen for the pair this step
        glm::vec3 point;
        glm::vec3 normal;
    };
    void NoteTouch(BulletCollider& a, BulletCollider& b, bool isTrigger, const btManifoldPoint& pt);
    /// Bullet leaves a pair of resting bodies alone: a trigger touch between them goes on.
    void KeepRestingTriggerTouches();
    void CollectSolidTouches();
    void FindEntered();
    /// Once the world is empty: the pair search, the solver and the serials start afresh, so
    /// the next level plays the same whatever came before it.
    void ForgetHistory();
    void WakeIfPending();
    bool HitsTriggers(QueryTriggers triggers) const;
    float RayLength(const glm::vec3& origin, float maxDistance) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::vector<std::unique_ptr<BulletBody>> bodies_;
    std::unordered_map<const IPhysicsBody*, std::size_t> slots_;  ///< each body's place in bodies_
    std::array<LayerMask, PhysicsConfig::kLayerCount> matrix_;
    bool queriesHitTriggers_ = true;
    bool wakePending_ = false;
    std::uint64_t nextSerial_ = 0;
    std::vector<Touch> touches_;   ///< this step
    std::vector<Touch> previous_;  ///< last step, sorted by pair
    std::vector<PhysicsContact> entered_;
    btManifoldArray manifolds_;
    mutable std::vector<PhysicsRayHit> rayHits_;  ///< RaycastAll's scratch (main thread only)
};

}  // namespace Engine::Bullet
