/*
 * Computes the dot pixel by pixel from the distance to the centre.
 */
#include "engine/render/SoftDot.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <stdexcept>

namespace Engine {

Image SoftDotImage(int size) {
    if (size < 2) {
        throw std::invalid_argument("size");
    }
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1: at size 4, x = 0 gives 0.5 / 2 - 1 = -0.75.
            const glm::vec2 offset = (glm::vec2(x, y) + 0.5f) / (size * 0.5f) - 1.0f;
            const float fade = glm::clamp(1.0f - glm::length(offset), 0.0f, 1.0f);
            // Fully opaque within 0.4 of the radius, where fade reaches 0.6.
            const auto alpha = static_cast<std::uint8_t>(255.0f * glm::smoothstep(0.0f, 0.6f, fade));
            image.pixel_set(x, y, {255, 255, 255, alpha});
        }
    }
    return image;
}

}  // namespace Engine
