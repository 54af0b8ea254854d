/*
 * Computes the points whose convex hull approximates a wedge of a flat ring around the y axis,
 * centred on y = 0. The points come in no face order, so they suit a hull builder, not a mesh.
 */
#include "engine/physics/RingSegmentHull.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <cmath>
#include <stdexcept>

namespace Engine {

std::vector<glm::vec3> RingSegmentHull(float innerRadius, float outerRadius, float height, float fromDegrees,
                                       float toDegrees, int arcSteps) {
    // The comparisons are negated so that a NaN argument fails them and throws too.
    if (!(innerRadius >= 0.0f) || !(outerRadius > innerRadius) || !(height > 0.0f)) {
        throw std::invalid_argument(fmt::format("ring segment radii {0}..{1}, height {2}: need 0 <= inner < outer "
                                                "and a positive height",
                                                innerRadius, outerRadius, height));
    }
    if (arcSteps < 1 || !(toDegrees > fromDegrees) || toDegrees - fromDegrees >= 180.0f) {
        throw std::invalid_argument(fmt::format("ring segment {0}..{1} degrees in {2} steps: need a span under 180 "
                                                "degrees and at least one step",
                                                fromDegrees, toDegrees, arcSteps));
    }
    std::vector<glm::vec3> points;
    for (int i = 0; i <= arcSteps; ++i) {
        // Both ends are included: 0 to 90 degrees in 2 steps gives 0, 45 and 90, so 12 points at
        // four per angle.
        const float angle = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / arcSteps);
        // Angle 0 points along +x and 90 degrees along -z.
        const glm::vec3 along{std::cos(angle), 0.0f, -std::sin(angle)};
        for (const float radius : {innerRadius, outerRadius}) {
            for (const float y : {-height / 2.0f, height / 2.0f}) {
                points.push_back(along * radius + glm::vec3(0.0f, y, 0.0f));
            }
        }
    }
    return points;
}

}  // namespace Engine
