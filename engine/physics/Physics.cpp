/*
 * Forwards static calls to the 3D world of the current PhysicsSystem and translates its answers
 * from backend handles into Collider components. Gravity, trigger and layer matrix calls go
 * straight to the world. Ray casts and box overlaps first pass through Synced, which brings layers
 * up to date before the world filters by mask. The system is looked up anew on each call, so no
 * state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace Engine {

namespace {

// Collider::Of finds the component behind the backend handle. Callers pass only hits the world has
// filled in, not the empty record of a miss.
RaycastHit ToHit(const PhysicsRayHit& hit) {
    return {hit.point, hit.normal, hit.distance, Collider::Of(hit.collider)};
}

// Queries that take a layer mask must get the system here rather than from Current, or the world
// would be asked without SyncLayers having run.
PhysicsSystem& Synced() {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncLayers();
    return system;
}

}  // namespace

RigidBody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

glm::vec3 Physics::gravity() { return PhysicsSystem::Current().world().gravity(); }

void Physics::gravity_set(const glm::vec3& value) { PhysicsSystem::Current().world().gravity_set(value); }

bool Physics::queriesHitTriggers() { return PhysicsSystem::Current().world().queriesHitTriggers(); }

void Physics::queriesHitTriggers_set(bool value) { PhysicsSystem::Current().world().queriesHitTriggers_set(value); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem::Current().world().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsSystem::Current().world().GetIgnoreLayerCollision(a, b); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggers triggers) {
    PhysicsSystem& system = Synced();
    PhysicsRayHit found;
    const bool any = system.world().Raycast(origin, direction, maxDistance, layerMask, triggers, found);
    // Written on a miss as well, so a record the caller reuses does not keep its previous hit.
    hit = any ? ToHit(found) : RaycastHit{};
    return any;
}

int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                             float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    PhysicsSystem& system = Synced();
    // The world writes its own hit type, so hits land in a buffer lent by the system before
    // conversion. The span is cut to results.size(), which keeps count within results even if the
    // buffer is larger. Entries of results from count onwards are left as they were.
    std::vector<PhysicsRayHit>& scratch = system.Scratch(results.size());
    const int count = system.world().RaycastAll(origin, direction, maxDistance, layerMask, triggers,
                                                std::span<PhysicsRayHit>(scratch.data(), results.size()));
    for (int i = 0; i < count; ++i) {
        results[static_cast<std::size_t>(i)] = ToHit(scratch[static_cast<std::size_t>(i)]);
    }
    return count;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, LayerMask layerMask, QueryTriggers triggers) {
    std::vector<IPhysicsCollider*> found;
    Synced().world().OverlapBox(center, halfExtents, rotation, layerMask, triggers, found);
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    // Converted one for one, so the world's creation order carries over.
    for (IPhysicsCollider* handle : found) {
        colliders.push_back(Collider::Of(handle));
    }
    return colliders;
}

}  // namespace Engine
