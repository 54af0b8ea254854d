// A convex collider: the hull of `points` (object frame, shifted by `center`, scaled by the
// object's scale). Ring pieces give it their mesh's numbers with `ringSegment_set` (template
// field "ringSegment", the fields of a RingSegment mesh). See Collider for the shared settings.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/RingSegmentShape.h"

namespace Engine {

class ConvexCollider final : public Collider {
public:
    ConvexCollider() = default;
    ConvexCollider(const ConvexCollider& other) = default;

    const std::vector<glm::vec3>& points() const { return points_; }
    /// An empty list throws std::invalid_argument.
    void points_set(std::vector<glm::vec3> value);
    /// The hull of that ring slice, its arcs cut into facets of at most `facetAngle` like the
    /// mesh's. A span of 180 degrees or more is not convex and throws std::invalid_argument, as
    /// do the radii and thickness the mesh refuses.
    void ringSegment_set(const RingSegmentShape& shape);

protected:
    ShapeDesc MakeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> points_{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                   {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                   {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
};

}  // namespace Engine
