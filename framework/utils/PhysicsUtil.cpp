/*
 * Answers 3D ray queries by letting the engine write raw hits into a shared static buffer and then
 * filtering them by collider or by root object. Each query pairs one cast with one Buffer call,
 * which either selects the nearest accepted hit or passes on all accepted ones. Since the buffer
 * is shared, a filter must not cast again, and hits have to be copied out before the next query.
 * Trigger handling depends on the query: those aimed at or collecting by a collider list without a
 * mask include triggers, while RaycastIgnoring and Raycast leave the choice to the caller.
 */
#include "framework/utils/PhysicsUtil.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/utils/details/HitBuffer.h"

namespace Quor::Utils {

namespace {

using Engine::Collider;
using Hit = PhysicsUtil::Hit;
using Colliders = PhysicsUtil::Colliders;

using Buffer =
    Details::HitBuffer<Hit, Collider, RaycastHitDistanceComparer, PhysicsUtil::MAX_BUFFER>;

// Colliders riding one body share a root. If a vehicle's body carries five colliders, naming the
// body's object once in Raycast leaves out all five, even those that sit on other objects.
const Engine::GameObject& RootObject(const Collider& collider) {
    const Engine::RigidBody* body = collider.attachedRigidbody();
    return body != nullptr ? body->gameObject() : collider.gameObject();
}

// Returns how many entries of the shared buffer were written. Hand the count to a Buffer call
// before anything else casts.
int Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Engine::LayerMask layerMask,
         Engine::QueryTriggers query) {
    return Engine::Physics::RaycastNonAlloc(origin, direction, Buffer::Entries(), maxDistance,
                                            layerMask, query);
}

int CastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    // Collide is passed explicitly so that the result does not depend on the global trigger
    // setting, which UseGlobal would follow.
    return Cast(origin, direction, maxDistance, Engine::kAllLayers, Engine::QueryTriggers::Collide);
}

}  // namespace

// [SECTION] Buffers

std::span<Hit> PhysicsUtil::NonAllocRaycastBuffer() { return Buffer::Entries(); }

// One static set of 1024 slots, created on the first call and shared by every caller. It is not
// reset here, so entries left by an earlier user can still be present.
std::span<Collider*> PhysicsUtil::NonAllocColliderBuffer() {
    static std::vector<Collider*> buffer(MAX_BUFFER, nullptr);
    return buffer;
}

// [SECTION] Nearest hit

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Hit& hit, const Collider& coll,
                                 float maxDistance) {
    // Layer 8 gives the mask 256. The mask is read from the object at each call, so a later layer
    // change is followed.
    const Engine::LayerMask layer = Engine::LayerMask{1} << coll.gameObject().layer();
    // The filter compares addresses, so a nearer collider on the same layer doesn't hide coll.
    return Buffer::Nearest(
        Cast(origin, direction, maxDistance, layer, Engine::QueryTriggers::Collide), hit,
        [&](const Hit& h) { return h.collider == &coll; });
}

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, const Collider& coll,
                                 float maxDistance) {
    // Only a place for the overload below to write; the record is discarded.
    Hit hit;
    return RaycastAgainst(origin, direction, hit, coll, maxDistance);
}

// Colliders outside the list do not block the ray, because the nearest hit is chosen from the
// accepted ones only. With an empty list the answer is false.
bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Hit& hit, Colliders colliders,
                                 float maxDistance) {
    return Buffer::Nearest(CastAll(origin, direction, maxDistance), hit, Buffer::Among(colliders));
}

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Colliders colliders,
                                 float maxDistance) {
    Hit hit;
    return RaycastAgainst(origin, direction, hit, colliders, maxDistance);
}

bool PhysicsUtil::RaycastIgnoring(const glm::vec3& origin, const glm::vec3& direction, Hit& hit,
                                  Colliders ignoredColliders, float maxDistance, Engine::LayerMask layerMask,
                                  Engine::QueryTriggers query) {
    // The mask and trigger choice limit what enters the buffer, while the ignore list works
    // afterwards on what was written. Prefer the mask for large groups, as ignored hits still
    // occupy entries.
    return Buffer::Nearest(Cast(origin, direction, maxDistance, layerMask, query), hit,
                           Buffer::NotAmong(ignoredColliders));
}

bool PhysicsUtil::RaycastIgnoring(const glm::vec3& origin, const glm::vec3& direction, Colliders ignoredColliders,
                                  float maxDistance, Engine::LayerMask layerMask, Engine::QueryTriggers query) {
    Hit hit;
    return RaycastIgnoring(origin, direction, hit, ignoredColliders, maxDistance, layerMask, query);
}

bool PhysicsUtil::Raycast(const Engine::GameObject* client, const glm::vec3& origin, const glm::vec3& direction,
                          Hit& hit, const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask,
                          Engine::QueryTriggers query) {
    return Buffer::Nearest(Cast(origin, direction, maxDistance, layerMask, query), hit,
                           [&](const Hit& h) {
                               // Without a collider the root stays null, and such a hit then
                               // equals a nullptr exclude or client and is rejected. With both
                               // arguments set it is accepted.
                               const Engine::GameObject* root =
                                   h.collider != nullptr ? &RootObject(*h.collider) : nullptr;
                               return root != exclude && root != client;
                           });
}

bool PhysicsUtil::Raycast(const Engine::GameObject* client, const glm::vec3& origin, const glm::vec3& direction,
                          const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask,
                          Engine::QueryTriggers query) {
    // Filled and dropped; the filtering is the same as when the caller asks for the hit.
    Hit hit;
    return Raycast(client, origin, direction, hit, exclude, maxDistance, layerMask, query);
}

// [SECTION] Every hit

int PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction, std::span<Hit> results,
                                   Colliders colliders, float maxDistance) {
    // With 7 hits cast and 3 accepted, 7 is returned. Don't use the result to index into results.
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::Among(colliders),
                       Buffer::Into(results));
}

int PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction, std::vector<Hit>& results,
                                   Colliders colliders, float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::Among(colliders),
                       Buffer::Into(results));
}

int PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction,
                                   Collections::ITempCollection<Hit>& results, Colliders colliders, float maxDistance) {
    // Only the Into target differs between the three overloads; the cast and the filter are the
    // same, so keep them in step when changing one.
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::Among(colliders),
                       Buffer::Into(results));
}

int PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction, std::span<Hit> results,
                                    Colliders ignoredColliders, float maxDistance) {
    // An empty ignore list accepts every hit of the cast, triggers included.
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::NotAmong(ignoredColliders),
                       Buffer::Into(results));
}

int PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction, std::vector<Hit>& results,
                                    Colliders ignoredColliders, float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::NotAmong(ignoredColliders),
                       Buffer::Into(results));
}

int PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction,
                                    Collections::ITempCollection<Hit>& results, Colliders ignoredColliders,
                                    float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::NotAmong(ignoredColliders),
                       Buffer::Into(results));
}

std::vector<Hit> PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction,
                                                Colliders colliders, float maxDistance) {
    // NewArray receives the cast itself, not its count. The lambda refers to this function's
    // parameters and must not outlive the call.
    return Buffer::NewArray([&] { return CastAll(origin, direction, maxDistance); },
                            Buffer::Among(colliders));
}

std::vector<Hit> PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction,
                                                 Colliders ignoredColliders, float maxDistance) {
    // Same scheme with the opposite filter. The returned vector belongs to the caller, so later
    // queries do not disturb it, and its size is the accepted count, unlike the int overloads.
    return Buffer::NewArray([&] { return CastAll(origin, direction, maxDistance); },
                            Buffer::NotAmong(ignoredColliders));
}

}  // namespace Quor::Utils
