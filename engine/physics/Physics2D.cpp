/*
 * Answers 2D queries through the 2D world of the current PhysicsSystem and turns backend hits into
 * records that point at Collider2D components. Each query goes through Synced first, so colliders
 * are brought up to date before the world is asked. The two array queries share one path: borrow a
 * scratch buffer, let the world fill it, then let Convert copy the stored hits out. The trigger
 * setting skips the synchronising step, as it does not depend on where colliders are.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsSystem.h"

namespace Engine {

namespace {

RaycastHit2D ToHit(const PhysicsRayHit2D& hit) {
    return {hit.point, hit.normal, hit.distance, hit.fraction, Collider2D::Of(hit.collider)};
}

/// Copies `count` backend hits into `results`.
int Convert(const std::vector<PhysicsRayHit2D>& scratch, int count, std::span<RaycastHit2D> results) {
    // Only the first `count` entries are read and written: with room for 8 hits and a count of 3,
    // results[3] to results[7] keep their old contents.
    for (int i = 0; i < count; ++i) {
        results[static_cast<std::size_t>(i)] = ToHit(scratch[static_cast<std::size_t>(i)]);
    }
    return count;
}

// Needed before a query because the 2D world does not move colliders itself; without this call it
// would answer from the poses they were last given.
PhysicsSystem& Synced() {
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncColliders2D();
    return system;
}

}  // namespace

bool Physics2D::queriesHitTriggers() { return PhysicsSystem::Current().world2D().queriesHitTriggers(); }

void Physics2D::queriesHitTriggers_set(bool value) { PhysicsSystem::Current().world2D().queriesHitTriggers_set(value); }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& point, float radius, LayerMask layerMask) {
    std::vector<IPhysicsCollider2D*> found;
    Synced().world2D().OverlapCircle(point, radius, layerMask, found);
    std::vector<Collider2D*> colliders;
    colliders.reserve(found.size());
    for (IPhysicsCollider2D* handle : found) {
        colliders.push_back(Collider2D::Of(handle));
    }
    return colliders;
}

bool Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, RaycastHit2D& hit, float distance,
                        LayerMask layerMask) {
    PhysicsRayHit2D found;
    const bool any = Synced().world2D().Raycast(origin, direction, distance, layerMask, found);
    // A miss overwrites `hit` too, so callers that reuse a record cannot mistake an old collider
    // for a new one.
    hit = any ? ToHit(found) : RaycastHit2D{};
    return any;
}

int Physics2D::RaycastNonAlloc(const glm::vec2& origin, const glm::vec2& direction, std::span<RaycastHit2D> results,
                               float distance, LayerMask layerMask) {
    // Held in a reference so that the buffer and the world come from the same system and
    // synchronising runs once per query.
    PhysicsSystem& system = Synced();
    auto& scratch = system.Scratch2D(results.size());
    const int count = system.world2D().RaycastAll(origin, direction, distance, layerMask,
                                                  std::span<PhysicsRayHit2D>(scratch.data(), results.size()));
    return Convert(scratch, count, results);
}

int Physics2D::CircleCastNonAlloc(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                  std::span<RaycastHit2D> results, float distance, LayerMask layerMask) {
    PhysicsSystem& system = Synced();
    auto& scratch = system.Scratch2D(results.size());
    // The world decides how a circle already touching something is reported; the hits are passed
    // on in the order it stored them.
    const int count = system.world2D().CirclecastAll(origin, radius, direction, distance, layerMask,
                                                     std::span<PhysicsRayHit2D>(scratch.data(), results.size()));
    return Convert(scratch, count, results);
}

}  // namespace Engine
