#include "framework/utils/Vector3Ex.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Quor::Utils {

namespace {
constexpr float kHalfPi = 1.5707964f;
}  // namespace

glm::vec3 Vector3Ex::Spherical(glm::vec3 v) {
    const float r = glm::length(v);
    const float azimuth = std::atan2(v.x, v.z);
    const float elevation = r > 0.0f ? std::acos(std::clamp(v.y / r, -1.0f, 1.0f)) - kHalfPi : 0.0f;
    return {azimuth, elevation, r};
}

glm::vec3 Vector3Ex::Cartesian(glm::vec3 s) {
    const float a = s.x;
    const float e = s.y;
    const float r = s.z;
    return {r * std::sin(a) * std::cos(e), -r * std::sin(e), r * std::cos(a) * std::cos(e)};
}

}  // namespace Quor::Utils
