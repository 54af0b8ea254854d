#include "framework/utils/VectorUtil.h"

#include <cmath>

namespace Quor::Utils {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

// [SECTION] Normalisation

glm::vec2 VectorUtil::Normalize(glm::vec2 v) {
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : glm::vec2(0.0f);
}

glm::vec3 VectorUtil::Normalize(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : glm::vec3(0.0f);
}

// [SECTION] Space

bool VectorUtil::NearSameAxis(glm::vec3 a, glm::vec3 b, float epsilon) {
    return std::abs(std::abs(glm::dot(Normalize(a), Normalize(b))) - 1.0f) < epsilon;
}

glm::vec3 VectorUtil::GetForwardTangent(glm::vec3 forward, glm::vec3 up) {
    return glm::cross(glm::cross(up, forward), up);
}

}  // namespace Quor::Utils
