// Extensions on 3D vectors: swizzles, widening, spherical conversion and distance tests.
// Start with `Spherical` / `Cartesian`, the (azimuth, elevation, radius) triple of the cone draw.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Quor::Utils {

class Vector3Ex {
public:
    Vector3Ex() = delete;

    /// (x, y, z, w).
    static glm::vec4 ToVector4(glm::vec3 v, float w);
    /// (x, y, 0).
    static glm::vec3 xy(glm::vec3 v);
    /// (0, y, z).
    static glm::vec3 yz(glm::vec3 v);
    /// (x, 0, z).
    static glm::vec3 xz(glm::vec3 v);
    /// (azimuth a = atan2(x, z), elevation e = acos(y / r) - π/2, radius r); zero for zero v.
    /// e = -π/2 points up the y axis.
    static glm::vec3 Spherical(glm::vec3 v);
    /// s = (a, e, r) to (r sin a cos e, -r sin e, r cos a cos e); the inverse of `Spherical`.
    static glm::vec3 Cartesian(glm::vec3 s);
    /// |v| <= distance, compared squared.
    static bool CloserThan(glm::vec3 v, float distance);
    static float Dot(glm::vec3 v, glm::vec3 u);
    /// (-x, -y, -z).
    static glm::vec3 Neg(glm::vec3 v);
    /// The largest component.
    static float Max(glm::vec3 v);
    /// v - 2 dot(v, normal) normal.
    static glm::vec3 Reflect(glm::vec3 v, glm::vec3 normal);
};

}  // namespace Quor::Utils
