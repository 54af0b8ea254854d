// 3D ray queries filtered by collider: the nearest hit on given colliders, the nearest hit not on
// ignored colliders or not on given objects, and every such hit. Start with RaycastIgnoring.
// All queries cast into one shared 1024-entry buffer and leave it cleared; main thread only.
#pragma once

#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/CameraView.h"
#include "framework/collections/ITempCollection.h"
#include "framework/utils/details/HitDistanceComparer.h"

namespace Engine {
class GameObject;
}

namespace Quor::Utils {

/// Orders hits by distance along the ray, nearest first (NaN before every number).
using RaycastHitDistanceComparer = Details::HitDistanceComparer<Engine::RaycastHit>;

class PhysicsUtil {
public:
    using Hit = Engine::RaycastHit;
    using Colliders = std::span<Engine::Collider* const>;

    /// Entries of the shared buffers.
    static constexpr int MAX_BUFFER = 1024;

    /// The hit buffer every query casts into, made on first use.
    static std::span<Hit> NonAllocRaycastBuffer();
    /// A collider buffer offered to callers; no query here uses it.
    static std::span<Engine::Collider*> NonAllocColliderBuffer();
    /// A tuning value for callers (0.1); no query reads it.
    static inline float Detail = 0.1f;

    // [SECTION] Nearest hit. Each answers true and fills `hit` with the nearest accepted hit,
    // or answers false and sets `hit` to the zero record.

    /// Only the layer of coll's object is cast, triggers included; only coll is accepted.
    static bool RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Hit& hit,
                               const Engine::Collider& coll, float maxDistance = INFINITY);
    static bool RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, const Engine::Collider& coll,
                               float maxDistance = INFINITY);
    /// Every layer, triggers included; a hit is accepted when its collider is among `colliders`.
    static bool RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Hit& hit, Colliders colliders,
                               float maxDistance = INFINITY);
    static bool RaycastAgainst(const glm::vec3& origin, const glm::vec3& direction, Colliders colliders,
                               float maxDistance = INFINITY);
    /// A hit is accepted when its collider is not among `ignoredColliders`.
    static bool RaycastIgnoring(const glm::vec3& origin, const glm::vec3& direction, Hit& hit,
                                Colliders ignoredColliders, float maxDistance = INFINITY,
                                Engine::LayerMask layerMask = Engine::kAllLayers,
                                Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal);
    static bool RaycastIgnoring(const glm::vec3& origin, const glm::vec3& direction, Colliders ignoredColliders,
                                float maxDistance = INFINITY, Engine::LayerMask layerMask = Engine::kAllLayers,
                                Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal);
    /// A hit is accepted when the root object of its collider (the object of the body it rides,
    /// else its own object) is neither `exclude` nor `client`; either may be nullptr.
    static bool Raycast(const Engine::GameObject* client, const glm::vec3& origin, const glm::vec3& direction,
                        Hit& hit, const Engine::GameObject* exclude, float maxDistance = INFINITY,
                        Engine::LayerMask layerMask = Engine::kAllLayers,
                        Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal);
    static bool Raycast(const Engine::GameObject* client, const glm::vec3& origin, const glm::vec3& direction,
                        const Engine::GameObject* exclude, float maxDistance = INFINITY,
                        Engine::LayerMask layerMask = Engine::kAllLayers,
                        Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal);

    // [SECTION] Every hit: every layer, triggers included, in the engine's order. Each answers
    // the number of hits cast, not the number stored. An array keeps the hits that fit.

    static int RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction, std::span<Hit> results,
                                 Colliders colliders, float maxDistance = INFINITY);
    static int RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction, std::vector<Hit>& results,
                                 Colliders colliders, float maxDistance = INFINITY);
    static int RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction,
                                 Collections::ITempCollection<Hit>& results, Colliders colliders,
                                 float maxDistance = INFINITY);
    static int RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction, std::span<Hit> results,
                                  Colliders ignoredColliders, float maxDistance = INFINITY);
    static int RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction, std::vector<Hit>& results,
                                  Colliders ignoredColliders, float maxDistance = INFINITY);
    static int RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction,
                                  Collections::ITempCollection<Hit>& results, Colliders ignoredColliders,
                                  float maxDistance = INFINITY);
    /// A new array of exactly the accepted hits.
    static std::vector<Hit> RaycastAllAgainst(const glm::vec3& origin, const glm::vec3& direction,
                                              Colliders colliders, float maxDistance = INFINITY);
    static std::vector<Hit> RaycastAllIgnoring(const glm::vec3& origin, const glm::vec3& direction,
                                               Colliders ignoredColliders, float maxDistance = INFINITY);

    // [SECTION] The same queries along a ray.
    using Ray = Engine::Ray;
    static bool RaycastAgainst(const Ray& ray, Hit& hit, const Engine::Collider& coll, float maxDistance = INFINITY) {
        return RaycastAgainst(ray.origin, ray.direction, hit, coll, maxDistance);
    }
    static bool RaycastAgainst(const Ray& ray, const Engine::Collider& coll, float maxDistance = INFINITY) {
        return RaycastAgainst(ray.origin, ray.direction, coll, maxDistance);
    }
    static bool RaycastAgainst(const Ray& ray, Hit& hit, Colliders colliders, float maxDistance = INFINITY) {
        return RaycastAgainst(ray.origin, ray.direction, hit, colliders, maxDistance);
    }
    static bool RaycastAgainst(const Ray& ray, Colliders colliders, float maxDistance = INFINITY) {
        return RaycastAgainst(ray.origin, ray.direction, colliders, maxDistance);
    }
    static bool RaycastIgnoring(const Ray& ray, Hit& hit, Colliders ignoredColliders, float maxDistance = INFINITY,
                                Engine::LayerMask layerMask = Engine::kAllLayers,
                                Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal) {
        return RaycastIgnoring(ray.origin, ray.direction, hit, ignoredColliders, maxDistance, layerMask, query);
    }
    static bool RaycastIgnoring(const Ray& ray, Colliders ignoredColliders, float maxDistance = INFINITY,
                                Engine::LayerMask layerMask = Engine::kAllLayers,
                                Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal) {
        return RaycastIgnoring(ray.origin, ray.direction, ignoredColliders, maxDistance, layerMask, query);
    }
    static bool Raycast(const Engine::GameObject* client, const Ray& ray, Hit& hit, const Engine::GameObject* exclude,
                        float maxDistance = INFINITY, Engine::LayerMask layerMask = Engine::kAllLayers,
                        Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal) {
        return Raycast(client, ray.origin, ray.direction, hit, exclude, maxDistance, layerMask, query);
    }
    static bool Raycast(const Engine::GameObject* client, const Ray& ray, const Engine::GameObject* exclude,
                        float maxDistance = INFINITY, Engine::LayerMask layerMask = Engine::kAllLayers,
                        Engine::QueryTriggers query = Engine::QueryTriggers::UseGlobal) {
        return Raycast(client, ray.origin, ray.direction, exclude, maxDistance, layerMask, query);
    }
    template <class Results>
    static int RaycastAllAgainst(const Ray& ray, Results&& results, Colliders colliders, float maxDistance = INFINITY) {
        return RaycastAllAgainst(ray.origin, ray.direction, std::forward<Results>(results), colliders, maxDistance);
    }
    template <class Results>
    static int RaycastAllIgnoring(const Ray& ray, Results&& results, Colliders ignoredColliders,
                                  float maxDistance = INFINITY) {
        return RaycastAllIgnoring(ray.origin, ray.direction, std::forward<Results>(results), ignoredColliders,
                                  maxDistance);
    }
    static std::vector<Hit> RaycastAllAgainst(const Ray& ray, Colliders colliders, float maxDistance = INFINITY) {
        return RaycastAllAgainst(ray.origin, ray.direction, colliders, maxDistance);
    }
    static std::vector<Hit> RaycastAllIgnoring(const Ray& ray, Colliders ignoredColliders,
                                               float maxDistance = INFINITY) {
        return RaycastAllIgnoring(ray.origin, ray.direction, ignoredColliders, maxDistance);
    }
};

}  // namespace Quor::Utils
