#include "framework/utils/PhysicsUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/collections/TempList.h"
#include "framework/utils/ArrayUtil.h"

namespace Quor::Utils {

namespace {

using Engine::Collider;
using Hit = PhysicsUtil::Hit;
using Colliders = PhysicsUtil::Colliders;

std::vector<Hit>& Buffer() {
    static std::vector<Hit> buffer(PhysicsUtil::MAX_BUFFER);
    return buffer;
}

bool Contains(Colliders set, const Collider* collider) { return ArrayUtil::Contains(set, collider); }

const Engine::GameObject& RootObject(const Collider& collider) {
    const Engine::RigidBody* body = collider.attachedRigidbody();
    return body != nullptr ? body->gameObject() : collider.gameObject();
}

int Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Engine::LayerMask layerMask,
         Engine::QueryTriggers query) {
    return Engine::Physics::RaycastNonAlloc(origin, direction, Buffer(), maxDistance, layerMask, query);
}

void Clear(int count) { std::fill_n(Buffer().begin(), count, Hit{}); }

/// Sorts the first `count` buffer entries nearest first and takes the first accepted one.
template <class Accept>
bool Nearest(int count, Hit& hit, Accept accept) {
    auto& buffer = Buffer();
    const auto& comparer = RaycastHitDistanceComparer::Default();
    std::sort(buffer.begin(), buffer.begin() + count,
              [&](const Hit& a, const Hit& b) { return comparer.Compare(a, b) < 0; });
    for (int i = 0; i < count; ++i) {
        if (accept(buffer[static_cast<std::size_t>(i)])) {
            hit = buffer[static_cast<std::size_t>(i)];
            Clear(count);
            return true;
        }
    }
    Clear(count);
    hit = Hit{};
    return false;
}

/// Hands every accepted hit of the first `count` entries to `emit`, clearing each entry once
/// looked at; answers `count`.
template <class Accept, class Emit>
int All(int count, Accept accept, Emit emit) {
    auto& buffer = Buffer();
    for (int i = 0; i < count; ++i) {
        Hit& entry = buffer[static_cast<std::size_t>(i)];
        if (accept(entry)) {
            emit(entry);
        }
        entry = Hit{};
    }
    return count;
}

auto Among(Colliders colliders) {
    return [colliders](const Hit& hit) { return Contains(colliders, hit.collider); };
}

auto NotAmong(Colliders ignored) {
    return [ignored](const Hit& hit) { return !Contains(ignored, hit.collider); };
}

auto IntoArray(std::span<Hit> results) {
    return [results, stored = std::size_t{0}](const Hit& hit) mutable {
        if (stored < results.size()) {
            results[stored++] = hit;
        }
    };
}

int CastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    return Cast(origin, direction, maxDistance, Engine::kAllLayers, Engine::QueryTriggers::Collide);
}

template <class Accept>
std::vector<Hit> NewArray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Accept accept) {
    auto list = Collections::TempList<Hit>::GetList();
    All(CastAll(origin, direction, maxDistance), accept, [&](const Hit& hit) { list->Add(hit); });
    std::vector<Hit> hits(list->Count());
    list->CopyTo(hits);
    return hits;
}

}  // namespace

// [SECTION] Comparer and buffers

const RaycastHitDistanceComparer& RaycastHitDistanceComparer::Default() {
    static const RaycastHitDistanceComparer comparer;
    return comparer;
}

int RaycastHitDistanceComparer::Compare(const Engine::RaycastHit& a, const Engine::RaycastHit& b) const {
    if (a.distance < b.distance) {
        return -1;
    }
    if (a.distance > b.distance) {
        return 1;
    }
    if (a.distance == b.distance) {
        return 0;
    }
    return std::isnan(a.distance) ? (std::isnan(b.distance) ? 0 : -1) : 1;
}

std::span<Hit> PhysicsUtil::NonAllocRaycastBuffer() { return Buffer(); }

std::span<Collider*> PhysicsUtil::NonAllocColliderBuffer() {
    static std::vector<Collider*> buffer(MAX_BUFFER, nullptr);
    return buffer;
}

// [SECTION] Nearest hit

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Hit& hit, const Collider& coll,
                                 float maxDistance) {
    const Engine::LayerMask layer = Engine::LayerMask{1} << coll.gameObject().layer();
    return Nearest(Cast(origin, direction, maxDistance, layer, Engine::QueryTriggers::Collide), hit,
                   [&](const Hit& h) { return h.collider == &coll; });
}

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, const Collider& coll,
                                 float maxDistance) {
    Hit hit;
    return RaycastAgainst(origin, direction, hit, coll, maxDistance);
}

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Hit& hit, Colliders colliders,
                                 float maxDistance) {
    return Nearest(CastAll(origin, direction, maxDistance), hit, Among(colliders));
}

bool PhysicsUtil::RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Colliders colliders,
                                 float maxDistance) {
    Hit hit;
    return RaycastAgainst(origin, direction, hit, colliders, maxDistance);
}

bool PhysicsUtil::RaycastIgnoring(const glm::vec3& origin, const glm::vec3& direction, Hit& hit,
                                  Colliders ignoredColliders, float maxDistance, Engine::LayerMask layerMask,
                                  Engine::QueryTriggers query) {
    return Nearest(Cast(origin, direction, maxDistance, layerMask, query), hit, NotAmong(ignoredColliders));
}

bool PhysicsUtil::RaycastIgnoring(const glm::vec3& origin, const glm::vec3& direction, Colliders ignoredColliders,
                                  float maxDistance, Engine::LayerMask layerMask, Engine::QueryTriggers query) {
    Hit hit;
    return RaycastIgnoring(origin, direction, hit, ignoredColliders, maxDistance, layerMask, query);
}

bool PhysicsUtil::Raycast(const Engine::GameObject* client, const glm::vec3& origin, const glm::vec3& direction,
                          Hit& hit, const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask,
                          Engine::QueryTriggers query) {
    return Nearest(Cast(origin, direction, maxDistance, layerMask, query), hit, [&](const Hit& h) {
        const Engine::GameObject* root = h.collider != nullptr ? &RootObject(*h.collider) : nullptr;
        return root != exclude && root != client;
    });
}

bool PhysicsUtil::Raycast(const Engine::GameObject* client, const glm::vec3& origin, const glm::vec3& direction,
                          const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask,
                          Engine::QueryTriggers query) {
    Hit hit;
    return Raycast(client, origin, direction, hit, exclude, maxDistance, layerMask, query);
}

// [SECTION] Every hit

int PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction, std::span<Hit> results,
                                   Colliders colliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), Among(colliders), IntoArray(results));
}

int PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction, std::vector<Hit>& results,
                                   Colliders colliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), Among(colliders),
               [&](const Hit& hit) { results.push_back(hit); });
}

int PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction,
                                   Collections::ITempCollection<Hit>& results, Colliders colliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), Among(colliders), [&](const Hit& hit) { results.Add(hit); });
}

int PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction, std::span<Hit> results,
                                    Colliders ignoredColliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), NotAmong(ignoredColliders), IntoArray(results));
}

int PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction, std::vector<Hit>& results,
                                    Colliders ignoredColliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), NotAmong(ignoredColliders),
               [&](const Hit& hit) { results.push_back(hit); });
}

int PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction,
                                    Collections::ITempCollection<Hit>& results, Colliders ignoredColliders,
                                    float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), NotAmong(ignoredColliders),
               [&](const Hit& hit) { results.Add(hit); });
}

std::vector<Hit> PhysicsUtil::RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction,
                                                Colliders colliders, float maxDistance) {
    return NewArray(origin, direction, maxDistance, Among(colliders));
}

std::vector<Hit> PhysicsUtil::RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction,
                                                 Colliders ignoredColliders, float maxDistance) {
    return NewArray(origin, direction, maxDistance, NotAmong(ignoredColliders));
}

}  // namespace Quor::Utils
