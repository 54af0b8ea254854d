// A 2D convex polygon collider for the 2D queries.
// Add it with GameObject::AddComponent<PolygonCollider2D>(); see Collider2D for the shared settings.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

/// The convex hull of 3 to 8 `points`.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D& other) = default;
    const std::vector<glm::vec2>& points() const { return points_; }
    /// Fewer than 3 or more than 8 points, or points on one line, throw std::invalid_argument.
    void points_set(std::vector<glm::vec2> value);

protected:
    ShapeDesc2D MakeShape(const glm::vec2& scale) const override;

private:
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
};

}  // namespace Engine
