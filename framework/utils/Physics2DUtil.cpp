#include "framework/utils/Physics2DUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/collections/TempList.h"
#include "framework/utils/ArrayUtil.h"

namespace Quor::Utils {

namespace {

using Engine::Collider2D;
using Hit = Physics2DUtil::Hit;
using Colliders = Physics2DUtil::Colliders;

std::vector<Hit>& Buffer() {
    static std::vector<Hit> buffer(Physics2DUtil::MAX_BUFFER);
    return buffer;
}

bool Contains(Colliders set, const Collider2D* collider) { return ArrayUtil::Contains(set, collider); }

/// 2D colliders ride no body: a collider's own object is its root.
const Engine::GameObject& RootObject(const Collider2D& collider) { return collider.gameObject(); }

int Cast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance, Engine::LayerMask layerMask) {
    return Engine::Physics2D::RaycastNonAlloc(origin, direction, Buffer(), maxDistance, layerMask);
}

void Clear(int count) { std::fill_n(Buffer().begin(), count, Hit{}); }

/// Sorts the first `count` buffer entries nearest first and takes the first accepted one.
template <class Accept>
bool Nearest(int count, Hit& hit, Accept accept) {
    auto& buffer = Buffer();
    const auto& comparer = RaycastHit2DDistanceComparer::Default();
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

int CastAll(const glm::vec2& origin, const glm::vec2& direction, float maxDistance) {
    return Cast(origin, direction, maxDistance, Engine::kAllLayers);
}

template <class Accept>
std::vector<Hit> NewArray(const glm::vec2& origin, const glm::vec2& direction, float maxDistance, Accept accept) {
    auto list = Collections::TempList<Hit>::GetList();
    All(CastAll(origin, direction, maxDistance), accept, [&](const Hit& hit) { list->Add(hit); });
    std::vector<Hit> hits(list->Count());
    list->CopyTo(hits);
    return hits;
}

}  // namespace

// [SECTION] Comparer and buffers

const RaycastHit2DDistanceComparer& RaycastHit2DDistanceComparer::Default() {
    static const RaycastHit2DDistanceComparer comparer;
    return comparer;
}

int RaycastHit2DDistanceComparer::Compare(const Engine::RaycastHit2D& a, const Engine::RaycastHit2D& b) const {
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

std::span<Hit> Physics2DUtil::NonAllocRaycastBuffer() { return Buffer(); }

std::span<Collider2D*> Physics2DUtil::NonAllocColliderBuffer() {
    static std::vector<Collider2D*> buffer(MAX_BUFFER, nullptr);
    return buffer;
}

// [SECTION] Nearest hit

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Hit& hit, const Collider2D& coll,
                                 float maxDistance) {
    const Engine::LayerMask layer = Engine::LayerMask{1} << coll.gameObject().layer();
    return Nearest(Cast(origin, direction, maxDistance, layer), hit,
                   [&](const Hit& h) { return h.collider == &coll; });
}

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, const Collider2D& coll,
                                 float maxDistance) {
    Hit hit;
    return RaycastAgainst(origin, direction, hit, coll, maxDistance);
}

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Hit& hit, Colliders colliders,
                                 float maxDistance) {
    return Nearest(CastAll(origin, direction, maxDistance), hit, Among(colliders));
}

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Colliders colliders,
                                 float maxDistance) {
    Hit hit;
    return RaycastAgainst(origin, direction, hit, colliders, maxDistance);
}

bool Physics2DUtil::RaycastIgnoring(const glm::vec2& origin, const glm::vec2& direction, Hit& hit,
                                  Colliders ignoredColliders, float maxDistance, Engine::LayerMask layerMask) {
    return Nearest(Cast(origin, direction, maxDistance, layerMask), hit, NotAmong(ignoredColliders));
}

bool Physics2DUtil::RaycastIgnoring(const glm::vec2& origin, const glm::vec2& direction, Colliders ignoredColliders,
                                  float maxDistance, Engine::LayerMask layerMask) {
    Hit hit;
    return RaycastIgnoring(origin, direction, hit, ignoredColliders, maxDistance, layerMask);
}

bool Physics2DUtil::Raycast(const Engine::GameObject* client, const glm::vec2& origin, const glm::vec2& direction,
                          Hit& hit, const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask) {
    return Nearest(Cast(origin, direction, maxDistance, layerMask), hit, [&](const Hit& h) {
        const Engine::GameObject* root = h.collider != nullptr ? &RootObject(*h.collider) : nullptr;
        return root != exclude && root != client;
    });
}

bool Physics2DUtil::Raycast(const Engine::GameObject* client, const glm::vec2& origin, const glm::vec2& direction,
                          const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask) {
    Hit hit;
    return Raycast(client, origin, direction, hit, exclude, maxDistance, layerMask);
}

// [SECTION] Every hit

int Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction, std::span<Hit> results,
                                   Colliders colliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), Among(colliders), IntoArray(results));
}

int Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction, std::vector<Hit>& results,
                                   Colliders colliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), Among(colliders),
               [&](const Hit& hit) { results.push_back(hit); });
}

int Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction,
                                   Collections::ITempCollection<Hit>& results, Colliders colliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), Among(colliders), [&](const Hit& hit) { results.Add(hit); });
}

bool Physics2DUtil::RaycastAgainst(const glm::vec2& direction, Colliders colliders, float maxDistance) {
    auto& buffer = Buffer();
    for (const Collider2D* collider : colliders) {
        if (collider == nullptr) {
            continue;
        }
        const int count = collider->Cast(direction, buffer, maxDistance);
        Clear(count);
        if (count > 0) {
            return true;
        }
    }
    return false;
}

int Physics2DUtil::CirclecastAllIgnoring(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                         std::span<Hit> results, Colliders ignoredColliders, float maxDistance,
                                         Engine::LayerMask layerMask) {
    const int count = Engine::Physics2D::CircleCastNonAlloc(origin, radius, direction, Buffer(), maxDistance, layerMask);
    return All(count, NotAmong(ignoredColliders), IntoArray(results));
}

int Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction, std::span<Hit> results,
                                    Colliders ignoredColliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), NotAmong(ignoredColliders), IntoArray(results));
}

int Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction, std::vector<Hit>& results,
                                    Colliders ignoredColliders, float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), NotAmong(ignoredColliders),
               [&](const Hit& hit) { results.push_back(hit); });
}

int Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction,
                                    Collections::ITempCollection<Hit>& results, Colliders ignoredColliders,
                                    float maxDistance) {
    return All(CastAll(origin, direction, maxDistance), NotAmong(ignoredColliders),
               [&](const Hit& hit) { results.Add(hit); });
}

std::vector<Hit> Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction,
                                                Colliders colliders, float maxDistance) {
    return NewArray(origin, direction, maxDistance, Among(colliders));
}

std::vector<Hit> Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction,
                                                 Colliders ignoredColliders, float maxDistance) {
    return NewArray(origin, direction, maxDistance, NotAmong(ignoredColliders));
}

}  // namespace Quor::Utils
