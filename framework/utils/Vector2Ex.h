// Extensions on 2D vectors: smallest component, distance test and polar conversion.
// Start with `Polar` / `Cartesian`, the (angle, radius) pair.
#pragma once

#include <glm/vec2.hpp>

namespace Quor::Utils {

class Vector2Ex {
public:
    Vector2Ex() = delete;

    /// The smaller of x and y, starting from the largest finite float (NaN components are
    /// skipped, so two NaN give that value).
    static float Min(glm::vec2 v);
    /// |v| <= distance, compared squared.
    static bool CloserThan(glm::vec2 v, float distance);
    /// (atan2(y, x), |v|).
    static glm::vec2 Polar(glm::vec2 v);
    /// p = (θ, r) to (r cos θ, r sin θ).
    static glm::vec2 Cartesian(glm::vec2 p);
};

}  // namespace Quor::Utils
