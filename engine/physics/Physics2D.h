// The 2D physics queries of the running engine, for code above the engine: circle overlaps,
// ray casts and circle casts over the 2D colliders. Start with Physics2D::OverlapCircleAll.
// Every call works on PhysicsSystem::Current(); colliders are placed from their nodes first.
#pragma once

#include <glm/vec2.hpp>

#include <cmath>
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Physics2D {
public:
    /// Whether queries report trigger colliders (true at first).
    static bool queriesHitTriggers();
    static void queriesHitTriggers_set(bool value);

    /// Every collider overlapping the circle, each once.
    static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& point, float radius,
                                                     LayerMask layerMask = kAllLayers);

    /// The nearest hit of the ray; `hit` is the zero record when there is none.
    static bool Raycast(const glm::vec2& origin, const glm::vec2& direction, RaycastHit2D& hit,
                        float distance = INFINITY, LayerMask layerMask = kAllLayers);
    /// Every hit of the ray in no fixed order, up to results.size(); returns the number stored.
    static int RaycastNonAlloc(const glm::vec2& origin, const glm::vec2& direction, std::span<RaycastHit2D> results,
                               float distance = INFINITY, LayerMask layerMask = kAllLayers);
    /// Every collider a circle of `radius` meets when swept along `direction`, as RaycastNonAlloc.
    static int CircleCastNonAlloc(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                  std::span<RaycastHit2D> results, float distance = INFINITY,
                                  LayerMask layerMask = kAllLayers);
};

}  // namespace Engine
