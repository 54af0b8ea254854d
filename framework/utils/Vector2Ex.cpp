/*
 * Stateless helpers for 2D vectors, in which `Polar` and `Cartesian` undo each other up to
 * rounding.
 */
#include "framework/utils/Vector2Ex.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace Quor::Utils {

float Vector2Ex::Min(glm::vec2 v) {
    float smallest = std::numeric_limits<float>::max();
    if (v.x < smallest) {
        smallest = v.x;
    }
    if (v.y < smallest) {
        smallest = v.y;
    }
    return smallest;
}

bool Vector2Ex::CloserThan(glm::vec2 v, float distance) {
    return glm::dot(v, v) <= distance * distance;
}

// The angle is in radians and comes first, where `Cartesian` expects it.
glm::vec2 Vector2Ex::Polar(glm::vec2 v) { return {std::atan2(v.y, v.x), glm::length(v)}; }

glm::vec2 Vector2Ex::Cartesian(glm::vec2 p) {
    return {p.y * std::cos(p.x), p.y * std::sin(p.x)};
}

}  // namespace Quor::Utils
