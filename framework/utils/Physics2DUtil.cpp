/*
 * Answers 2D ray and circle queries in two steps: the engine first writes raw hits into a shared
 * static buffer, then a filter picks the nearest accepted hit or copies out every accepted one.
 * The hit count returned by the cast links the two steps, telling the second how much of the
 * buffer is filled. Because the buffer is shared, a filter must not start another query, and a
 * span obtained from NonAllocRaycastBuffer is overwritten by the next one. The overloads without a
 * hit parameter run the full query and drop the record.
 */
#include "framework/utils/Physics2DUtil.h"

#include "engine/core/GameObject.h"
#include "framework/utils/details/HitBuffer.h"

namespace Quor::Utils {

namespace {

using Engine::Collider2D;
using Hit = Physics2DUtil::Hit;
using Colliders = Physics2DUtil::Colliders;

using Buffer =
    Details::HitBuffer<Hit, Collider2D, RaycastHit2DDistanceComparer, Physics2DUtil::MAX_BUFFER>;

/// 2D colliders ride no body: a collider's own object is its root.
const Engine::GameObject& RootObject(const Collider2D& collider) { return collider.gameObject(); }

// Fills the shared buffer and returns the number of hits written. The count must go straight to a
// Buffer call, since the next cast reuses the same entries.
int Cast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance, Engine::LayerMask layerMask) {
    return Engine::Physics2D::RaycastNonAlloc(origin, direction, Buffer::Entries(), maxDistance,
                                              layerMask);
}

// Used where the caller gives no layer mask, so that the collider list alone decides what is
// accepted.
int CastAll(const glm::vec2& origin, const glm::vec2& direction, float maxDistance) {
    return Cast(origin, direction, maxDistance, Engine::kAllLayers);
}

}  // namespace

// [SECTION] Buffers

std::span<Hit> Physics2DUtil::NonAllocRaycastBuffer() { return Buffer::Entries(); }

// Built on the first call and then kept for the life of the program. Every caller gets the same
// 1024 slots, and nothing here resets them between uses, so read only the entries that your own
// query has just written.
std::span<Collider2D*> Physics2DUtil::NonAllocColliderBuffer() {
    static std::vector<Collider2D*> buffer(MAX_BUFFER, nullptr);
    return buffer;
}

// [SECTION] Nearest hit

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Hit& hit, const Collider2D& coll,
                                 float maxDistance) {
    // Turns the layer index into a one-bit mask: layer 3 gives 8. Casting on that layer alone
    // keeps colliders of other layers from using up buffer entries.
    const Engine::LayerMask layer = Engine::LayerMask{1} << coll.gameObject().layer();
    // Compares addresses, so another collider on the same layer is passed over even when it is
    // nearer: coll is found behind it.
    return Buffer::Nearest(Cast(origin, direction, maxDistance, layer), hit,
                           [&](const Hit& h) { return h.collider == &coll; });
}

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, const Collider2D& coll,
                                 float maxDistance) {
    // Receives the nearest hit only to satisfy the overload below; the caller wants just the yes
    // or no.
    Hit hit;
    return RaycastAgainst(origin, direction, hit, coll, maxDistance);
}

// Filtering comes before the choice of the nearest, so colliders outside the list do not block the
// ray. An empty list accepts nothing and gives false.
bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Hit& hit, Colliders colliders,
                                 float maxDistance) {
    return Buffer::Nearest(CastAll(origin, direction, maxDistance), hit, Buffer::Among(colliders));
}

bool Physics2DUtil::RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Colliders colliders,
                                 float maxDistance) {
    Hit hit;
    return RaycastAgainst(origin, direction, hit, colliders, maxDistance);
}

// Ignored colliders are dropped after the cast, so they still take up buffer entries; narrowing
// layerMask is what keeps them out. An empty list ignores nothing, which makes this a plain
// nearest-hit query.
bool Physics2DUtil::RaycastIgnoring(const glm::vec2& origin, const glm::vec2& direction, Hit& hit,
                                  Colliders ignoredColliders, float maxDistance, Engine::LayerMask layerMask) {
    return Buffer::Nearest(Cast(origin, direction, maxDistance, layerMask), hit,
                           Buffer::NotAmong(ignoredColliders));
}

bool Physics2DUtil::RaycastIgnoring(const glm::vec2& origin, const glm::vec2& direction, Colliders ignoredColliders,
                                  float maxDistance, Engine::LayerMask layerMask) {
    Hit hit;
    return RaycastIgnoring(origin, direction, hit, ignoredColliders, maxDistance, layerMask);
}

bool Physics2DUtil::Raycast(const Engine::GameObject* client, const glm::vec2& origin, const glm::vec2& direction,
                          Hit& hit, const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask) {
    return Buffer::Nearest(Cast(origin, direction, maxDistance, layerMask), hit, [&](const Hit& h) {
        // A hit without a collider gets a null root. It is therefore rejected when exclude or
        // client is nullptr, and accepted when both are real objects.
        const Engine::GameObject* root = h.collider != nullptr ? &RootObject(*h.collider) : nullptr;
        return root != exclude && root != client;
    });
}

bool Physics2DUtil::Raycast(const Engine::GameObject* client, const glm::vec2& origin, const glm::vec2& direction,
                          const Engine::GameObject* exclude, float maxDistance, Engine::LayerMask layerMask) {
    // The record is dropped, but the same root filter decides the answer.
    Hit hit;
    return Raycast(client, origin, direction, hit, exclude, maxDistance, layerMask);
}

// [SECTION] Every hit

int Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction, std::span<Hit> results,
                                   Colliders colliders, float maxDistance) {
    // If the ray meets 5 colliders and 2 are in the list, 2 hits are stored and 5 is returned, so
    // the result can't serve as the length of the filled part.
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::Among(colliders),
                       Buffer::Into(results));
}

int Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction, std::vector<Hit>& results,
                                   Colliders colliders, float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::Among(colliders),
                       Buffer::Into(results));
}

int Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction,
                                   Collections::ITempCollection<Hit>& results, Colliders colliders, float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::Among(colliders),
                       Buffer::Into(results));
}

// Unlike the other overloads, this one applies no filter to what is hit: the list names the
// colliders that are swept, not the ones looked for. An empty list gives false.
bool Physics2DUtil::RaycastAgainst(const glm::vec2& direction, Colliders colliders, float maxDistance) {
    auto& buffer = Buffer::Entries();
    for (const Collider2D* collider : colliders) {
        if (collider == nullptr) {
            // Null entries are skipped, so a list with gaps can be passed as it is.
            continue;
        }
        const int count = collider->Cast(direction, buffer, maxDistance);
        // Clearing comes before the return below, so the shared buffer is left empty on the
        // successful path too.
        Buffer::Clear(count);
        if (count > 0) {
            return true;
        }
    }
    return false;
}

int Physics2DUtil::CirclecastAllIgnoring(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                         std::span<Hit> results, Colliders ignoredColliders, float maxDistance,
                                         Engine::LayerMask layerMask) {
    // Only the cast differs from the ray queries: the circle's hits land in the same buffer, so
    // the same filter and copy step can follow.
    const int count = Engine::Physics2D::CircleCastNonAlloc(
        origin, radius, direction, Buffer::Entries(), maxDistance, layerMask);
    return Buffer::All(count, Buffer::NotAmong(ignoredColliders), Buffer::Into(results));
}

int Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction, std::span<Hit> results,
                                    Colliders ignoredColliders, float maxDistance) {
    // The complement of RaycastAllAgainst: for the same ray and list, each hit passes exactly one
    // of the two filters.
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::NotAmong(ignoredColliders),
                       Buffer::Into(results));
}

int Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction, std::vector<Hit>& results,
                                    Colliders ignoredColliders, float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::NotAmong(ignoredColliders),
                       Buffer::Into(results));
}

int Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction,
                                    Collections::ITempCollection<Hit>& results, Colliders ignoredColliders,
                                    float maxDistance) {
    return Buffer::All(CastAll(origin, direction, maxDistance), Buffer::NotAmong(ignoredColliders),
                       Buffer::Into(results));
}

std::vector<Hit> Physics2DUtil::RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction,
                                                Colliders colliders, float maxDistance) {
    // The cast is handed over as a callable instead of a finished count. It captures the
    // parameters by reference, so it is valid only while this call runs.
    return Buffer::NewArray([&] { return CastAll(origin, direction, maxDistance); },
                            Buffer::Among(colliders));
}

std::vector<Hit> Physics2DUtil::RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction,
                                                 Colliders ignoredColliders, float maxDistance) {
    return Buffer::NewArray([&] { return CastAll(origin, direction, maxDistance); },
                            Buffer::NotAmong(ignoredColliders));
}

}  // namespace Quor::Utils
