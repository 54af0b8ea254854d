// A convex collider: the hull of `points` (object frame, shifted by `center`, scaled by the
// object's scale). Ring pieces are built this way. See Collider for the shared settings.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class ConvexCollider final : public Collider {
public:
    ConvexCollider() = default;
    ConvexCollider(const ConvexCollider& other) = default;

    const std::vector<glm::vec3>& points() const { return points_; }
    /// An empty list throws std::invalid_argument.
    void points_set(std::vector<glm::vec3> value);

protected:
    ShapeDesc MakeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> points_{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                   {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                   {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
};

}  // namespace Engine
