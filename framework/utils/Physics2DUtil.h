// 2D ray and circle queries filtered by collider: the nearest hit on given colliders, the nearest
// hit not on ignored colliders or not on given objects, and every such hit. Start with
// RaycastIgnoring. All queries cast into one shared 1024-entry buffer and leave it cleared.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/collections/ITempCollection.h"
#include "framework/utils/details/HitDistanceComparer.h"

namespace Engine {
class GameObject;
}

namespace Quor::Utils {

/// Orders 2D hits by distance along the cast, nearest first (NaN before every number).
using RaycastHit2DDistanceComparer = Details::HitDistanceComparer<Engine::RaycastHit2D>;

class Physics2DUtil {
public:
    using Hit = Engine::RaycastHit2D;
    using Colliders = std::span<Engine::Collider2D* const>;

    static constexpr int MAX_BUFFER = 1024;

    /// The hit buffer every query casts into, made on first use.
    static std::span<Hit> NonAllocRaycastBuffer();
    /// A collider buffer offered to callers; no query here uses it.
    static std::span<Engine::Collider2D*> NonAllocColliderBuffer();
    /// A tuning value for callers (0.1); no query reads it.
    static inline float Detail = 0.1f;

    // [SECTION] Nearest hit: true with the nearest accepted hit, or false with the zero record.

    /// Only the layer of coll's object is cast; only coll is accepted.
    static bool RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Hit& hit,
                               const Engine::Collider2D& coll, float maxDistance = INFINITY);
    static bool RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, const Engine::Collider2D& coll,
                               float maxDistance = INFINITY);
    /// Every layer; accepted when the collider is among `colliders`.
    static bool RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Hit& hit, Colliders colliders,
                               float maxDistance = INFINITY);
    static bool RaycastAgainst(const glm::vec2& origin, const glm::vec2& direction, Colliders colliders,
                               float maxDistance = INFINITY);
    /// No origin: each of `colliders` in turn sweeps its own shape along `direction`; true as
    /// soon as one of them meets anything within maxDistance.
    static bool RaycastAgainst(const glm::vec2& direction, Colliders colliders, float maxDistance = INFINITY);
    /// Accepted when the collider is not among `ignoredColliders`.
    static bool RaycastIgnoring(const glm::vec2& origin, const glm::vec2& direction, Hit& hit,
                                Colliders ignoredColliders, float maxDistance = INFINITY,
                                Engine::LayerMask layerMask = Engine::kAllLayers);
    static bool RaycastIgnoring(const glm::vec2& origin, const glm::vec2& direction, Colliders ignoredColliders,
                                float maxDistance = INFINITY, Engine::LayerMask layerMask = Engine::kAllLayers);
    /// Accepted when the collider's object is neither `exclude` nor `client` (2D colliders ride
    /// no body, so a collider's own object is its root); either may be nullptr.
    static bool Raycast(const Engine::GameObject* client, const glm::vec2& origin, const glm::vec2& direction,
                        Hit& hit, const Engine::GameObject* exclude, float maxDistance = INFINITY,
                        Engine::LayerMask layerMask = Engine::kAllLayers);
    static bool Raycast(const Engine::GameObject* client, const glm::vec2& origin, const glm::vec2& direction,
                        const Engine::GameObject* exclude, float maxDistance = INFINITY,
                        Engine::LayerMask layerMask = Engine::kAllLayers);

    // [SECTION] Every hit, every layer, in the engine's order; each answers the number of hits
    // cast, not the number stored. An array keeps the hits that fit.

    static int RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction, std::span<Hit> results,
                                 Colliders colliders, float maxDistance = INFINITY);
    static int RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction, std::vector<Hit>& results,
                                 Colliders colliders, float maxDistance = INFINITY);
    static int RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction,
                                 Collections::ITempCollection<Hit>& results, Colliders colliders,
                                 float maxDistance = INFINITY);
    static int RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction, std::span<Hit> results,
                                  Colliders ignoredColliders, float maxDistance = INFINITY);
    static int RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction, std::vector<Hit>& results,
                                  Colliders ignoredColliders, float maxDistance = INFINITY);
    static int RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction,
                                  Collections::ITempCollection<Hit>& results, Colliders ignoredColliders,
                                  float maxDistance = INFINITY);
    static std::vector<Hit> RaycastAllAgainst(const glm::vec2& origin, const glm::vec2& direction,
                                              Colliders colliders, float maxDistance = INFINITY);
    static std::vector<Hit> RaycastAllIgnoring(const glm::vec2& origin, const glm::vec2& direction,
                                               Colliders ignoredColliders, float maxDistance = INFINITY);
    /// A circle of `radius` swept instead of a ray; hits accepted as for RaycastAllIgnoring.
    static int CirclecastAllIgnoring(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                     std::span<Hit> results, Colliders ignoredColliders,
                                     float maxDistance = INFINITY, Engine::LayerMask layerMask = Engine::kAllLayers);
};

}  // namespace Quor::Utils
