// Points of one piece of a ring around the y axis, for a ConvexCollider: the convex hull of an
// arc slice between two radii. Start with RingSegmentHull(1, 3, 0.5, 0, 30).
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

/// The corners of the slice from `fromDegrees` to `toDegrees` (measured from +x towards -z,
/// the way a turn about +y goes), between `innerRadius` and `outerRadius`, `height` thick and
/// centred on y = 0. Each arc is sampled at `arcSteps` + 1 angles. Bad sizes throw
/// std::invalid_argument.
std::vector<glm::vec3> RingSegmentHull(float innerRadius, float outerRadius, float height, float fromDegrees,
                                       float toDegrees, int arcSteps = 2);

}  // namespace Engine
