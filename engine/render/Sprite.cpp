/*
 * Checks a sprite's inputs once, so its size can be derived without further tests.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::shared_ptr<const Texture> texture, float pixelsPerUnit)
    : texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit) {
    if (!texture_) {
        throw std::invalid_argument("texture");
    }
    // The negated comparison also refuses NaN.
    if (!(pixelsPerUnit > 0.0f)) {
        throw std::invalid_argument("pixelsPerUnit");
    }
}

glm::vec2 Sprite::size() const {
    // 200 x 100 pixels at 100 per unit give 2 x 1.
    return glm::vec2(static_cast<float>(texture_->width()), static_cast<float>(texture_->height())) / pixelsPerUnit_;
}

}  // namespace Engine
