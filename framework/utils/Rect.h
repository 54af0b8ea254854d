// A 2D axis-aligned rectangle given by its minimum corner and size.
// Start with `Rect{x, y, width, height}` or `Rect::MinMaxRect`; read the edges with xMin()...yMax().
#pragma once

#include <glm/vec2.hpp>

namespace Quor::Utils {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    /// The rectangle from (xmin, ymin) to (xmax, ymax).
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr glm::vec2 min() const { return {xMin(), yMin()}; }
    constexpr glm::vec2 max() const { return {xMax(), yMax()}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Quor::Utils
