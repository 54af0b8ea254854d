#include "engine/backends/bullet/BulletPhysicsWorld.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backends/bullet/BulletBackend.h"
#include "engine/physics/FindOwned.h"
#include "engine/physics/ValueChecks.h"

namespace Engine {

std::unique_ptr<IPhysicsWorld> CreateBulletPhysicsWorld() {
    return std::make_unique<Bullet::BulletWorld>();
}

}  // namespace Engine

namespace Engine::Bullet {

// [SECTION] helpers

namespace {

BulletBody* BodyOf(const btCollisionObject* object) {
    return object == nullptr ? nullptr : static_cast<BulletBody*>(object->getUserPointer());
}

BulletBody* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsConfig::kLayerCount) {
        throw std::out_of_range(
            fmt::format("layer {0} is outside 0..{1}", layer, PhysicsConfig::kLayerCount - 1));
    }
}

bool IsIdentity(const Pose& pose) {
    return pose.position == glm::vec3(0.0f) && pose.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc) {
    struct Maker {
        std::unique_ptr<btCollisionShape> operator()(const SphereShape& s) const {
            CheckPositive(s.radius, "radius");
            return std::make_unique<btSphereShape>(s.radius);
        }
        std::unique_ptr<btCollisionShape> operator()(const BoxShape& b) const {
            CheckPositive(b.halfExtents.x, "halfExtents.x");
            CheckPositive(b.halfExtents.y, "halfExtents.y");
            CheckPositive(b.halfExtents.z, "halfExtents.z");
            return std::make_unique<btBoxShape>(ToBt(b.halfExtents));
        }
        std::unique_ptr<btCollisionShape> operator()(const ConvexHullShape& h) const {
            if (h.points.empty()) {
                throw std::invalid_argument("points: a convex hull needs at least one point");
            }
            auto hull = std::make_unique<btConvexHullShape>();
            for (const auto& p : h.points) {
                // false postpones the bounding box; recalcLocalAabb works it out once after the
                // last point instead of after each one.
                hull->addPoint(ToBt(p), false);
            }
            hull->recalcLocalAabb();
            return hull;
        }
    };
    return std::visit(Maker{}, desc);
}

/// Runs Bullet's narrow phase for a pair, then lets the world filter the new points.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, BulletWorld& world)
        : btCollisionDispatcher(configuration), world_(world) {
        setNearCallback(&Near);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                     const btDispatcherInfo& info) {
        // The default callback has to run first, as it creates the points to filter. Both run
        // before the solver, so a removed point cannot push anything.
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        static_cast<FilteringDispatcher&>(dispatcher).world_.FilterPairPoints(pair);
    }

    BulletWorld& world_;
};

/// Broadphase pairs only between bodies whose layers touch, and never two non-dynamic bodies
/// unless one carries a trigger.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const BulletBody* a = BodyOf(proxy0);
        const BulletBody* b = BodyOf(proxy1);
        // One direction is enough because IgnoreLayerCollision keeps the matrix symmetric. The
        // masks cover whole bodies: one with colliders on layers 0 and 3 passes if either may
        // touch, and FilterPairPoints sorts out the single points. A body without colliders has
        // empty masks and pairs with nothing.
        if (a == nullptr || b == nullptr || a == b || (a->collideMask() & b->layerBits()) == 0) {
            return false;
        }
        return a->isDynamic() || b->isDynamic() || a->hasTrigger() || b->hasTrigger();
    }
};

/// Object-level test shared by the queries: some collider on a wanted layer, and not only
/// triggers when triggers are not wanted.
bool BodyMayAnswer(const BulletBody* body, LayerMask mask, bool hitTriggers) {
    return body != nullptr && (body->layerBits() & mask) != 0 &&
           (hitTriggers || !body->allTriggers());
}

std::uint64_t SerialOf(const IPhysicsCollider* collider) {
    return static_cast<const BulletCollider*>(collider)->serial();
}

bool ColliderAnswers(const BulletCollider* collider, LayerMask mask, bool hitTriggers) {
    return collider != nullptr && (mask & LayerBit(collider->layer())) != 0 &&
           (hitTriggers || !collider->isTrigger());
}

// Turns Bullet's ray hits into engine hits. needsCollision drops whole bodies early;
// addSingleResult then finds the collider that was hit and tests it on its own. With nearestOnly
// the ray shrinks at each accepted hit; otherwise accepted hits go to `all`, which must then be
// set.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;
    bool nearestOnly = false;
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};  // unit length
    float length = 0.0f;
    std::vector<PhysicsRayHit>* all = nullptr;
    PhysicsRayHit nearest;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return BodyMayAnswer(BodyOf(proxy), mask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const BulletBody* body = BodyOf(result.m_collisionObject);
        // For a compound, Bullet puts the child index into m_triangleIndex. A plain convex shape
        // comes without shape info and gives -1, which ColliderAt ignores for such bodies.
        const int child =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        BulletCollider* collider = body->ColliderAt(child);
        if (!ColliderAnswers(collider, mask, hitTriggers)) {
            // A rejected hit leaves the fraction as it is, so the ray goes on and can still hit
            // what lies behind.
            return m_closestHitFraction;
        }
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        const float distance = result.m_hitFraction * length;
        const PhysicsRayHit hit{origin + direction * distance, glm::normalize(ToGlm(normal)),
                                distance, collider};
        // hasHit() tests this member, so it is set only after the filter has passed.
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly) {
            nearest = hit;
            // Bullet reports only hits below this fraction, so whatever arrives later is nearer.
            m_closestHitFraction = result.m_hitFraction;
        } else {
            all->push_back(hit);
        }
        return m_closestHitFraction;
    }
};

// Gathers the colliders that Bullet's contact test reports for a probe, adding each one once even
// when it has several contact points. Entries before firstNew were there before the query and are
// neither compared nor changed.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;
    std::vector<IPhysicsCollider*>* results = nullptr;
    std::size_t firstNew = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return BodyMayAnswer(BodyOf(proxy), mask, hitTriggers);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        // Bullet may pass the pair in either order; the child index has to come from the side that
        // is not the probe.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const BulletBody* body =
            BodyOf(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
        BulletCollider* collider =
            body == nullptr ? nullptr : body->ColliderAt(probeFirst ? index1 : index0);
        if (ColliderAnswers(collider, mask, hitTriggers) &&
            std::find(results->begin() + static_cast<std::ptrdiff_t>(firstNew), results->end(),
                      collider) == results->end()) {
            results->push_back(collider);
        }
        return 0;
    }
};

}  // namespace

// [SECTION] BulletCollider

BulletCollider::BulletCollider(BulletBody& body, std::unique_ptr<btCollisionShape> shape, const Pose& localPose,
                               std::uint64_t serial)
    : body_(body), shape_(std::move(shape)), localPose_(localPose), serial_(serial) {}

IPhysicsBody& BulletCollider::body() const {
    return body_;
}

void BulletCollider::isTrigger_set(bool value) {
    if (isTrigger_ == value) {
        return;
    }
    isTrigger_ = value;
    // The body caches its trigger and layer state, so it has to refresh after a change. Sleeping
    // bodies are woken as well, because what they rest on may no longer hold them.
    body_.RefreshFilter();
    body_.world().WakeAll();
}

void BulletCollider::layer_set(int value) {
    CheckLayer(value);
    if (layer_ == value) {
        return;
    }
    layer_ = value;
    body_.RefreshFilter();
    body_.world().WakeAll();
}

void BulletCollider::localPose_set(const Pose& value) {
    localPose_ = value;
    body_.RebuildShape();
}

// [SECTION] BulletBody

BulletBody::BulletBody(BulletWorld& world, BodyType type, const Pose& pose)
    : world_(world), type_(type) {
    // Starts as a body of mass 0 with the empty shape. ApplyTypeAndMass sets what depends on the
    // type before addRigidBody, because Bullet reads the flags when a body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &empty_);
    rigidBody_ = std::make_unique<btRigidBody>(info);
    rigidBody_->setUserPointer(this);
    rigidBody_->setWorldTransform(ToBt(pose));
    rigidBody_->setInterpolationWorldTransform(ToBt(pose));
    motionState_.target = ToBt(pose);
    RefreshFilter();
    ApplyTypeAndMass();
    world_.dynamics().addRigidBody(rigidBody_.get());
}

BulletBody::~BulletBody() {
    if (rigidBody_->isInWorld()) {
        world_.dynamics().removeRigidBody(rigidBody_.get());
    }
}

void BulletBody::ApplyTypeAndMass() {
    btRigidBody& rb = *rigidBody_;
    if (type_ == BodyType::Dynamic) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (colliders_.empty()) {
            inertia.setValue(mass_, mass_, mass_);
        } else {
            rb.getCollisionShape()->calculateLocalInertia(mass_, inertia);
        }
        rb.setMassProps(mass_, inertia);
        rb.setMotionState(nullptr);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) {
            rb.forceActivationState(ACTIVE_TAG);
        }
        rb.activate(true);
    } else {
        rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        if (type_ == BodyType::Kinematic) {
            if (rb.getMotionState() != &motionState_) {
                motionState_.target = rb.getWorldTransform();
                rb.setMotionState(&motionState_);
            }
            rb.forceActivationState(DISABLE_DEACTIVATION);
            stillSteps_ = 0;
        } else {
            rb.setMotionState(nullptr);
            rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (type_ == BodyType::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (type_ == BodyType::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Bodies made only of triggers never push; mixed ones are filtered per contact point.
    if (colliders_.empty() || allTriggers()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    rb.setCollisionFlags(flags);
    ApplyWorldGravity(world_.dynamics().getGravity());
    rb.updateInertiaTensor();
}

void BulletBody::ApplyWorldGravity(const btVector3& gravity) {
    btRigidBody& rb = *rigidBody_;
    if (type_ == BodyType::Dynamic && useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(gravity);
        rb.activate(true);
    } else {
        // The flag stops Bullet from giving the body world gravity. A zero gravity alone would be
        // overwritten when Readd puts a dynamic body back into the world.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void BulletBody::type_set(BodyType value) {
    if (type_ == value) {
        return;
    }
    type_ = value;
    // The body leaves the world before its flags change: Bullet sorts static and moving bodies
    // apart on entry, and Readd files this one under its new type.
    world_.dynamics().removeRigidBody(rigidBody_.get());
    ApplyTypeAndMass();
    world_.Readd(*this);
    world_.WakeAll();
}

void BulletBody::mass_set(float value) {
    CheckPositive(value, "mass");
    mass_ = value;
    ApplyTypeAndMass();
}

void BulletBody::useGravity_set(bool value) {
    useGravity_ = value;
    ApplyWorldGravity(world_.dynamics().getGravity());
}

void BulletBody::damping_set(float linear, float angular) {
    // Bullet keeps (1 - damping)^seconds of the velocity; e^(-rate) per second is that with
    // damping = 1 - e^(-rate), which stays below 1 for any rate.
    rigidBody_->setDamping(1.0f - std::exp(-linear), 1.0f - std::exp(-angular));
}

glm::vec3 BulletBody::velocity() const {
    return ToGlm(rigidBody_->getLinearVelocity());
}

void BulletBody::velocity_set(const glm::vec3& value) {
    rigidBody_->setLinearVelocity(ToBt(value));
    rigidBody_->activate(true);
    KeepKinematicAwake();
}

glm::vec3 BulletBody::angularVelocity() const {
    return ToGlm(rigidBody_->getAngularVelocity());
}

void BulletBody::angularVelocity_set(const glm::vec3& value) {
    rigidBody_->setAngularVelocity(ToBt(value));
    rigidBody_->activate(true);
    KeepKinematicAwake();
}

Pose BulletBody::pose() const {
    return ToPose(rigidBody_->getWorldTransform());
}

void BulletBody::pose_set(const Pose& value) {
    const btTransform t = ToBt(value);
    rigidBody_->setWorldTransform(t);
    rigidBody_->setInterpolationWorldTransform(t);
    motionState_.target = t;
    rigidBody_->activate(true);
    KeepKinematicAwake();
    world_.dynamics().updateSingleAabb(rigidBody_.get());
    if (!isDynamic()) {
        world_.WakeAll();
    }
}

void BulletBody::MoveKinematic(const Pose& target) {
    if (type_ != BodyType::Kinematic) {
        throw std::logic_error("MoveKinematic needs a kinematic body");
    }
    motionState_.target = ToBt(target);
    // A body held still for one step has the velocity of holding still; after that Bullet may
    // skip it (its velocity, its bounds) until it moves, which gives the same step.
    if (motionState_.target == rigidBody_->getWorldTransform()) {
        if (stillSteps_ < 2 && ++stillSteps_ == 2) {
            rigidBody_->forceActivationState(ISLAND_SLEEPING);
        }
    } else {
        KeepKinematicAwake();
    }
}

void BulletBody::KeepKinematicAwake() {
    stillSteps_ = 0;
    if (type_ == BodyType::Kinematic && rigidBody_->getActivationState() != DISABLE_DEACTIVATION) {
        rigidBody_->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void BulletBody::AddForce(const glm::vec3& force, ForceMode mode, ForceSpace space) {
    btVector3 f = ToBt(force);
    if (space == ForceSpace::Local) {
        f = rigidBody_->getWorldTransform().getBasis() * f;
    }
    if (mode == ForceMode::Force) {
        rigidBody_->applyCentralForce(f);
    } else {
        rigidBody_->applyCentralImpulse(f);
    }
    rigidBody_->activate(true);
    KeepKinematicAwake();
}

IPhysicsCollider& BulletBody::AddCollider(const ShapeDesc& shape, const Pose& localPose) {
    colliders_.push_back(std::make_unique<BulletCollider>(*this, MakeShape(shape), localPose, world_.NextSerial()));
    RebuildShape();
    return *colliders_.back();
}

void BulletBody::RemoveCollider(IPhysicsCollider& collider) {
    auto found = FindOwned(colliders_, collider, "collider: not attached to this body");
    // The touch records hold plain pointers to this collider, so they go before erase frees it.
    world_.ForgetCollider(collider);
    colliders_.erase(found);
    RebuildShape();
    world_.WakeAll();
}

BulletCollider* BulletBody::ColliderAt(int childIndex) const {
    // A plain shape has no children, so the index is ignored. For a compound it matches the
    // position in colliders_, because RebuildShape adds the children in that order.
    if (!usesCompound_) {
        return colliders_.empty() ? nullptr : colliders_.front().get();
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders_.size())) {
        return nullptr;
    }
    return colliders_[static_cast<std::size_t>(childIndex)].get();
}

void BulletBody::RefreshFilter() {
    // Combines the layer bits and matrix rows of the colliders: layers 0 and 3 give layerBits_ 1 |
    // 8 = 9. PairFilter and the queries read these cached values, so they must be rebuilt whenever
    // a layer, a trigger flag or a matrix row changes.
    layerBits_ = 0;
    collideMask_ = 0;
    triggerCount_ = 0;
    for (const auto& collider : colliders_) {
        layerBits_ |= LayerBit(collider->layer());
        collideMask_ |= world_.LayerRow(collider->layer());
        triggerCount_ += collider->isTrigger() ? 1 : 0;
    }
    hasTrigger_ = triggerCount_ > 0;
    if (rigidBody_ != nullptr && rigidBody_->isInWorld()) {
        ApplyTypeAndMass();
        world_.Readd(*this);
    }
}

void BulletBody::RebuildShape() {
    while (compound_.getNumChildShapes() > 0) {
        compound_.removeChildShapeByIndex(compound_.getNumChildShapes() - 1);
    }
    // One collider at the identity pose is used directly. An offset or a second collider needs the
    // compound, whose children carry poses of their own.
    usesCompound_ = colliders_.size() > 1 ||
                    (colliders_.size() == 1 && !IsIdentity(colliders_[0]->localPose()));
    btCollisionShape* shape = &empty_;
    if (usesCompound_) {
        for (const auto& collider : colliders_) {
            compound_.addChildShape(ToBt(collider->localPose()), &collider->shape());
        }
        shape = &compound_;
    } else if (!colliders_.empty()) {
        shape = &colliders_.front()->shape();
    }
    // The body leaves the world before its shape changes, because cached pairs hold collision
    // algorithms chosen for the old shape. Being outside also makes RefreshFilter skip its own
    // Readd.
    world_.dynamics().removeRigidBody(rigidBody_.get());
    rigidBody_->setCollisionShape(shape);
    RefreshFilter();
    ApplyTypeAndMass();
    world_.Readd(*this);
}

// [SECTION] BulletWorld

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<FilteringDispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      pairFilter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())) {
    matrix_.fill(kAllLayers);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Bounds of resting bodies stay as they are; whatever places a body updates its bounds.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setGravity(btVector3(0.0f, -PhysicsConfig::kDefaultGravity, 0.0f));
}

BulletWorld::~BulletWorld() {
    // Each body's destructor removes it from dynamics_, so the bodies go while that still exists.
    bodies_.clear();
}

glm::vec3 BulletWorld::gravity() const {
    return ToGlm(dynamics_->getGravity());
}

void BulletWorld::gravity_set(const glm::vec3& value) {
    dynamics_->setGravity(ToBt(value));
    // Bullet's own setGravity passes over sleeping bodies, so each body is told here, which also
    // wakes the dynamic ones that use gravity.
    for (const auto& body : bodies_) {
        body->ApplyWorldGravity(ToBt(value));
    }
}

IPhysicsBody& BulletWorld::CreateBody(BodyType type, const Pose& pose) {
    bodies_.push_back(std::make_unique<BulletBody>(*this, type, pose));
    slots_[bodies_.back().get()] = bodies_.size() - 1;
    return *bodies_.back();
}

void BulletWorld::DestroyBody(IPhysicsBody& body) {
    // Found by address, never by reading the body: it may be one this world destroyed already.
    const auto found = slots_.find(&body);
    if (found == slots_.end()) {
        throw std::invalid_argument("body: not a body of this world");
    }
    const std::size_t slot = found->second;
    slots_.erase(found);
    for (const auto& collider : bodies_[slot]->colliders()) {
        ForgetCollider(*collider);
    }
    // The last body takes the slot, so a world reset stays linear.
    if (slot + 1 != bodies_.size()) {
        std::swap(bodies_[slot], bodies_.back());
        // Destroying B in A, B, C, D puts D into slot 1, so its entry changes from 3 to 1 before
        // pop_back frees B.
        slots_[bodies_[slot].get()] = slot;
    }
    bodies_.pop_back();
    if (bodies_.empty()) {
        ForgetHistory();
    }
    WakeAll();
}

// Resets what an empty world still remembers, so that refilling it does not depend on earlier
// bodies. It needs a world without bodies: FindEntered relies on serials being unique among living
// colliders.
void BulletWorld::ForgetHistory() {
    broadphase_->resetPool(dispatcher_.get());
    solver_->reset();
    nextSerial_ = 0;
}

void BulletWorld::WakeAll() {
    wakePending_ = true;  // done once before the next step, however many bodies change now
}

void BulletWorld::WakeIfPending() {
    if (!wakePending_) {
        return;
    }
    wakePending_ = false;
    for (const auto& body : bodies_) {
        if (body->isDynamic()) {
            body->rigidBody().activate(true);
        }
    }
}

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    // Both rows change together: ignoring layers 1 and 3 clears bit 8 in row 1 and bit 2 in row 3.
    // PairFilter and GetIgnoreLayerCollision rely on this, as they read one direction only.
    auto& rowA = matrix_[static_cast<std::size_t>(a)];
    auto& rowB = matrix_[static_cast<std::size_t>(b)];
    if (ignore) {
        rowA &= ~LayerBit(b);
        rowB &= ~LayerBit(a);
    } else {
        rowA |= LayerBit(b);
        rowB |= LayerBit(a);
    }
    for (const auto& body : bodies_) {
        body->RefreshFilter();
    }
    WakeAll();
}

bool BulletWorld::GetIgnoreLayerCollision(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (LayerRow(a) & LayerBit(b)) == 0;
}

// Leaving and entering again drops the body's cached pairs and contacts, so PairFilter decides on
// them anew; Bullet does not ask the filter about pairs it already holds.
void BulletWorld::Readd(BulletBody& body) {
    if (body.rigidBody().isInWorld()) {
        dynamics_->removeRigidBody(&body.rigidBody());
    }
    dynamics_->addRigidBody(&body.rigidBody());
    if (body.isDynamic()) {
        body.rigidBody().activate(true);
    }
}

void BulletWorld::ForgetCollider(const IPhysicsCollider& collider) {
    const auto names = [&](const auto& entry) {
        return entry.a == &collider || entry.b == &collider;
    };
    std::erase_if(previous_, names);
    std::erase_if(touches_, names);
    std::erase_if(entered_, names);
}

void BulletWorld::Step(float seconds) {
    CheckPositive(seconds, "seconds");
    touches_.clear();
    WakeIfPending();
    dynamics_->stepSimulation(seconds, 0, seconds);
    KeepRestingTriggerTouches();
    CollectSolidTouches();
    FindEntered();
}

void BulletWorld::FilterPairPoints(btBroadphasePair& pair) {
    if (pair.m_algorithm == nullptr) {
        return;
    }
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int m = 0; m < manifolds_.size(); ++m) {
        btPersistentManifold* manifold = manifolds_[m];
        const BulletBody* body0 = BodyOf(manifold->getBody0());
        const BulletBody* body1 = BodyOf(manifold->getBody1());
        // Runs backwards because removeContactPoint puts the last point into the gap; running
        // forwards would skip that one.
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            BulletCollider* c0 = body0->ColliderAt(point.m_index0);
            BulletCollider* c1 = body1->ColliderAt(point.m_index1);
            const bool layersTouch = c0 != nullptr && c1 != nullptr &&
                                     (LayerRow(c0->layer()) & LayerBit(c1->layer())) != 0;
            const bool trigger = layersTouch && (c0->isTrigger() || c1->isTrigger());
            // Bullet also keeps points that are slightly apart, so a trigger touch needs a
            // distance of 0 or less. The point is removed below in either case, which keeps the
            // solver from pushing on a trigger.
            if (trigger && point.getDistance() <= 0.0f) {
                NoteTouch(*c0, *c1, true, point);
            }
            if (!layersTouch || trigger) {
                manifold->removeContactPoint(i);
                continue;
            }
            btManifoldPoint& solid = manifold->getContactPoint(i);
            // Replaces the values Bullet combined per body with those of the two colliders.
            // Friction 0.5 and 0.4 give 0.2; with rolling friction 0.1 and 0.2 the rolling sum is
            // 0.1 * 0.4 + 0.2 * 0.5 = 0.14.
            solid.m_combinedFriction = c0->friction() * c1->friction();
            solid.m_combinedRestitution = std::max(c0->restitution(), c1->restitution());
            solid.m_combinedRollingFriction =
                c0->rollingFriction() * c1->friction() + c1->rollingFriction() * c0->friction();
        }
    }
}

void BulletWorld::NoteTouch(BulletCollider& a, BulletCollider& b, bool isTrigger,
                            const btManifoldPoint& pt) {
    touches_.push_back(Touch{&a, &b, isTrigger, pt.getDistance(), ToGlm(pt.getPositionWorldOnB()),
                             ToGlm(pt.m_normalWorldOnB)});
}

void BulletWorld::KeepRestingTriggerTouches() {
    const auto resting = [](const BulletCollider* collider) {
        return !static_cast<const BulletBody&>(collider->body()).rigidBody().isActive();
    };
    for (const Touch& touch : previous_) {
        // As the pair filter and FilterPairPoints would still see it, had they run.
        const bool stillTrigger = touch.a->isTrigger() || touch.b->isTrigger();
        const bool layersTouch = (LayerRow(touch.a->layer()) & LayerBit(touch.b->layer())) != 0;
        if (touch.isTrigger && stillTrigger && layersTouch && resting(touch.a) && resting(touch.b)) {
            touches_.push_back(touch);
        }
    }
}

void BulletWorld::CollectSolidTouches() {
    const int count = dispatcher_->getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const BulletBody* body0 = BodyOf(manifold->getBody0());
        const BulletBody* body1 = BodyOf(manifold->getBody1());
        if (!body0->isDynamic() && !body1->isDynamic()) {
            continue;
        }
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // A point still apart counts once the solver had to push on it.
            if (point.getDistance() > 0.0f && point.getAppliedImpulse() <= 0.0f) {
                continue;
            }
            BulletCollider* c0 = body0->ColliderAt(point.m_index0);
            BulletCollider* c1 = body1->ColliderAt(point.m_index1);
            if (c0 != nullptr && c1 != nullptr && !c0->isTrigger() && !c1->isTrigger()) {
                NoteTouch(*c0, *c1, false, point);
            }
        }
    }
}

void BulletWorld::FindEntered() {
    // Creation serials, not addresses: the order must not depend on the heap's history.
    const auto key = [](const Touch& t) { return std::tuple(t.a->serial(), t.b->serial(), t.isTrigger); };
    // Bullet may hold a pair in either order, so the lower serial goes first: 7 and 3 become 3 and
    // 7, and the normal turns with them. Otherwise the same pair could count as new after a change
    // of order.
    for (auto& touch : touches_) {
        if (touch.b->serial() < touch.a->serial()) {
            std::swap(touch.a, touch.b);
            touch.normal = -touch.normal;
        }
    }
    // depth is a signed distance, so the deepest point comes first within its pair and is the one
    // std::unique keeps: of -0.02 and -0.05, -0.05 stays.
    std::sort(touches_.begin(), touches_.end(), [&](const Touch& x, const Touch& y) {
        return key(x) != key(y) ? key(x) < key(y) : x.depth < y.depth;
    });
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [&](const Touch& x, const Touch& y) { return key(x) == key(y); }),
                   touches_.end());
    entered_.clear();
    // Both lists are sorted by the same key, so one pass finds the new pairs. With (1, 2) and (3,
    // 7) before and (1, 2) and (2, 5) now, only (2, 5) is entered.
    auto old = previous_.begin();
    for (const auto& touch : touches_) {
        while (old != previous_.end() && key(*old) < key(touch)) {
            ++old;
        }
        if (old == previous_.end() || key(*old) != key(touch)) {
            entered_.push_back(
                PhysicsContact{touch.a, touch.b, touch.isTrigger, touch.point, touch.normal});
        }
    }
    // Copied, not swapped: both buffers then only grow with the most touches ever seen, so a
    // bounce frame allocates nothing once the world has run a while.
    previous_.assign(touches_.begin(), touches_.end());
    touches_.clear();
}

bool BulletWorld::HitsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::Collide ||
           (triggers == QueryTriggers::UseGlobal && queriesHitTriggers_);
}

float BulletWorld::RayLength(const glm::vec3& origin, float maxDistance) const {
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    // Per axis, the farther side of the box around all bodies, so no body lies beyond the length
    // of this vector. It turns an infinite maxDistance into a finite end point for rayTest.
    const glm::vec3 far = glm::max(glm::abs(origin - ToGlm(low)), glm::abs(origin - ToGlm(high)));
    return std::min(maxDistance, glm::length(far) + PhysicsConfig::kRayReachMargin);
}

int BulletWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            LayerMask layerMask, QueryTriggers triggers,
                            std::span<PhysicsRayHit> results) const {
    const float length = RayLength(origin, maxDistance);
    if (!(length > 0.0f) || glm::length(direction) == 0.0f || results.empty()) {
        return 0;
    }
    RayCollector collector;
    collector.mask = layerMask;
    collector.hitTriggers = HitsTriggers(triggers);
    collector.origin = origin;
    collector.direction = glm::normalize(direction);
    collector.length = length;
    // A member buffer that keeps its memory between calls. This const method writes to it, so two
    // calls on one world must not overlap.
    rayHits_.clear();
    collector.all = &rayHits_;
    dynamics_->rayTest(ToBt(origin), ToBt(origin + collector.direction * length), collector);
    // The pair search answers in an order its history decides: nearest first, ties by creation.
    const auto count = std::min(rayHits_.size(), results.size());
    std::partial_sort(rayHits_.begin(), rayHits_.begin() + static_cast<std::ptrdiff_t>(count), rayHits_.end(),
                      [](const PhysicsRayHit& x, const PhysicsRayHit& y) {
                          return std::tuple(x.distance, SerialOf(x.collider)) <
                                 std::tuple(y.distance, SerialOf(y.collider));
                      });
    std::copy_n(rayHits_.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool BulletWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          LayerMask layerMask, QueryTriggers triggers, PhysicsRayHit& hit) const {
    hit = PhysicsRayHit{};
    const float length = RayLength(origin, maxDistance);
    if (!(length > 0.0f) || glm::length(direction) == 0.0f) {
        return false;
    }
    RayCollector collector;
    collector.mask = layerMask;
    collector.hitTriggers = HitsTriggers(triggers);
    collector.nearestOnly = true;
    collector.origin = origin;
    collector.direction = glm::normalize(direction);
    collector.length = length;
    dynamics_->rayTest(ToBt(origin), ToBt(origin + collector.direction * length), collector);
    if (!collector.hasHit()) {
        return false;
    }
    hit = collector.nearest;
    return true;
}

void BulletWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             const glm::quat& rotation, LayerMask layerMask, QueryTriggers triggers,
                             std::vector<IPhysicsCollider*>& results) const {
    CheckNotNegative(halfExtents.x, "halfExtents.x");
    CheckNotNegative(halfExtents.y, "halfExtents.y");
    CheckNotNegative(halfExtents.z, "halfExtents.z");
    // A flat or point-like box still finds what contains it; the probe has no rounded skin.
    btBoxShape box(ToBt(glm::max(halfExtents, glm::vec3(PhysicsConfig::kLeastProbeHalfExtent))));
    box.setMargin(0.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.mask = layerMask;
    collector.hitTriggers = HitsTriggers(triggers);
    collector.results = &results;
    collector.firstNew = results.size();
    dynamics_->contactTest(&probe, collector);
    // Only the new entries are sorted, by creation; what the caller already had keeps its place.
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(collector.firstNew), results.end(),
              [](const IPhysicsCollider* x, const IPhysicsCollider* y) { return SerialOf(x) < SerialOf(y); });
}

}  // namespace Engine::Bullet
