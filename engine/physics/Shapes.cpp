// The shape settings of the 3D colliders.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/RingSegmentHull.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/ValueChecks.h"

namespace Engine {

void SphereCollider::radius_set(float value) {
    // The checks run before anything is stored, so a throw leaves the old radius in place and
    // ShapeChanged is not called.
    CheckPositive(value, "radius");
    radius_ = value;
    ShapeChanged();
}

ShapeDesc SphereCollider::MakeShape(const glm::vec3& scale) const {
    // A sphere stays round under uneven scale: radius 0.5 at scale (1, 2, 3) becomes 1.5.
    return SphereShape{radius_ * std::max({scale.x, scale.y, scale.z})};
}

void BoxCollider::size_set(const glm::vec3& value) {
    CheckPositive(value.x, "size.x");
    CheckPositive(value.y, "size.y");
    CheckPositive(value.z, "size.z");
    size_ = value;
    ShapeChanged();
}

// Half of each scaled edge: an edge of 2 at scale 3 gives 3.
ShapeDesc BoxCollider::MakeShape(const glm::vec3& scale) const { return BoxShape{size_ * scale * 0.5f}; }

void ConvexCollider::points_set(std::vector<glm::vec3> value) {
    if (value.empty()) {
        throw std::invalid_argument("points: a convex collider needs at least one point");
    }
    points_ = std::move(value);
    ShapeChanged();
}

void ConvexCollider::ringSegment_set(const RingSegmentShape& shape) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(shape.facetAngle >= 0.1f)) {
        throw std::invalid_argument("facetAngle: at least 0.1 degrees");
    }
    // Rounding up keeps a facet within facetAngle: 30 degrees at 8 gives 4 steps of 7.5. The small
    // subtraction stops a quotient such as 3.00001 from adding a fourth step.
    const int arcSteps = std::max(1, static_cast<int>(std::ceil(shape.spanAngle / shape.facetAngle - 1e-4f)));
    points_set(RingSegmentHull(shape.innerRadius, shape.outerRadius, shape.thickness, shape.startAngle,
                               shape.startAngle + shape.spanAngle, arcSteps));
}

ShapeDesc ConvexCollider::MakeShape(const glm::vec3& scale) const {
    ConvexHullShape hull;
    hull.points.reserve(points_.size());
    for (const auto& p : points_) {
        hull.points.push_back(p * scale);
    }
    return hull;
}

}  // namespace Engine
