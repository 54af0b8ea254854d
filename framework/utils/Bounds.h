// A 3D axis-aligned box given by its minimum and maximum corners.
// Start with `Bounds{min, max}`; `center()` and `size()` derive the rest.
#pragma once

#include <glm/vec3.hpp>

namespace Quor::Utils {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Quor::Utils
