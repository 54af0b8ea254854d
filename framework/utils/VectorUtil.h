// Operations on 2D, 3D and 4D float vectors (glm) that glm itself lacks.
// Start with the [SECTION] index below; angles are degrees unless a flag selects radians.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Quor::Utils {

class VectorUtil {
public:
    VectorUtil() = delete;

    // [SECTION] Normalisation

    /// v / |v|, or the zero vector when |v| <= 1e-5 (never NaN).
    static glm::vec2 Normalize(glm::vec2 v);
    /// v / |v|, or the zero vector when |v| <= 1e-5 (never NaN).
    static glm::vec3 Normalize(glm::vec3 v);

    // [SECTION] Space

    /// True when a and b are parallel or opposite: |dot(â, b̂)| differs from 1 by < epsilon.
    static bool NearSameAxis(glm::vec3 a, glm::vec3 b, float epsilon = 0.0001f);
    /// (up × forward) × up: forward with its part along up removed, scaled by |up|².
    static glm::vec3 GetForwardTangent(glm::vec3 forward, glm::vec3 up);
};

}  // namespace Quor::Utils
