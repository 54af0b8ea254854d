#include "engine/physics/PhysicsTypes2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void CheckPolygon2D(const std::vector<glm::vec2>& points) {
    if (points.size() < 3 || points.size() > kMaxPolygonPoints2D) {
        throw std::invalid_argument(
            fmt::format("points: a polygon needs 3 to {0} points, got {1}", kMaxPolygonPoints2D, points.size()));
    }
    // Twice the area of the widest triangle on the first two points; a hair means a line.
    constexpr float kLeast = 1e-6f;
    float widest = 0.0f;
    for (std::size_t i = 2; i < points.size(); ++i) {
        const glm::vec2 a = points[1] - points[0];
        const glm::vec2 b = points[i] - points[0];
        widest = std::max(widest, std::abs(a.x * b.y - a.y * b.x));
    }
    if (widest <= kLeast) {
        throw std::invalid_argument("points: a polygon's points must not all lie on one line");
    }
}

}  // namespace Engine
