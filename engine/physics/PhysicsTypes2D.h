// Value types of the 2D physics queries: poses in the plane and collider shapes.
// The world itself is in IPhysicsWorld2D.h.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <variant>
#include <vector>

namespace Engine {

/// A position in the plane and a turn about the axis out of it, in radians.
struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
};

/// A circle of `radius` centred at `center` in the collider's frame.
struct CircleShape2D {
    float radius = 0.5f;
    glm::vec2 center{0.0f};
};

/// A box of `halfExtents` centred at `center` in the collider's frame.
struct BoxShape2D {
    glm::vec2 halfExtents{0.5f};
    glm::vec2 center{0.0f};
};

/// Most points a 2D polygon may have.
inline constexpr std::size_t kMaxPolygonPoints2D = 8;

/// The convex hull of 3 to 8 points, not all on one line (in the collider's frame).
struct PolygonShape2D {
    std::vector<glm::vec2> points;
};

using ShapeDesc2D = std::variant<CircleShape2D, BoxShape2D, PolygonShape2D>;

/// Throws std::invalid_argument ("points") unless there are 3 to kMaxPolygonPoints2D points
/// that do not all lie on one line.
void CheckPolygon2D(const std::vector<glm::vec2>& points);

}  // namespace Engine
