/*
 * Stateless helpers for 3D vectors: component picks, products, a squared distance test and a
 * spherical conversion in radians. `Cartesian` reads the triple in the order `Spherical` writes
 * it, so the two must change together.
 */
#include "framework/utils/Vector3Ex.h"

#include "framework/utils/MathUtil.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Quor::Utils {

glm::vec4 Vector3Ex::ToVector4(glm::vec3 v, float w) { return {v.x, v.y, v.z, w}; }
glm::vec3 Vector3Ex::xy(glm::vec3 v) { return {v.x, v.y, 0.0f}; }
glm::vec3 Vector3Ex::yz(glm::vec3 v) { return {0.0f, v.y, v.z}; }
glm::vec3 Vector3Ex::xz(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 Vector3Ex::Spherical(glm::vec3 v) {
    const float r = glm::length(v);
    const float azimuth = std::atan2(v.x, v.z);
    // A zero radius skips the division and takes elevation 0.
    const float elevation =
        r > 0.0f ? std::acos(MathUtil::Limit(-1.0f, 1.0f, v.y / r)) - MathUtil::PI_2 : 0.0f;
    return {azimuth, elevation, r};
}

glm::vec3 Vector3Ex::Cartesian(glm::vec3 s) {
    const float a = s.x;
    const float e = s.y;
    const float r = s.z;
    // For (0, 2, 0) `Spherical` gives (0, -π/2, 2), and the minus sign here turns that back into y
    // = 2.
    return {r * std::sin(a) * std::cos(e), -r * std::sin(e), r * std::cos(a) * std::cos(e)};
}

bool Vector3Ex::CloserThan(glm::vec3 v, float distance) {
    return glm::dot(v, v) <= distance * distance;
}
float Vector3Ex::Dot(glm::vec3 v, glm::vec3 u) { return glm::dot(v, u); }
glm::vec3 Vector3Ex::Neg(glm::vec3 v) { return -v; }
float Vector3Ex::Max(glm::vec3 v) { return std::max(std::max(v.x, v.y), v.z); }
glm::vec3 Vector3Ex::Reflect(glm::vec3 v, glm::vec3 normal) {
    // Mirrors correctly only for a `normal` of unit length.
    return v - 2.0f * glm::dot(v, normal) * normal;
}

}  // namespace Quor::Utils
