// Extensions on 3D vectors: swizzles, spherical conversion and distance tests.
// Start with `Spherical` / `Cartesian`, the (azimuth, elevation, radius) pair used by the cone draw.
#pragma once

#include <glm/vec3.hpp>

namespace Quor::Utils {

class Vector3Ex {
public:
    Vector3Ex() = delete;

    /// (azimuth a = atan2(x, z), elevation e = acos(y / r) - π/2, radius r); zero for zero v.
    static glm::vec3 Spherical(glm::vec3 v);
    /// s = (a, e, r) to (r sin a cos e, -r sin e, r cos a cos e); the inverse of `Spherical`.
    static glm::vec3 Cartesian(glm::vec3 s);
};

}  // namespace Quor::Utils
