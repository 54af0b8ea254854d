// A flat picture for a sprite renderer: a texture and how many of its pixels make one world
// unit. Start with `Sprite::Create(texture)`; `size()` is its extent in world units.
#pragma once

#include <glm/glm.hpp>

#include <memory>

#include "engine/render/Texture.h"

namespace Engine {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    /// std::invalid_argument ("texture") for none, ("pixelsPerUnit") unless positive.
    Sprite(std::shared_ptr<const Texture> texture, float pixelsPerUnit = kDefaultPixelsPerUnit);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit) {
        return std::make_shared<Sprite>(std::move(texture), pixelsPerUnit);
    }

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Width and height in world units.
    glm::vec2 size() const;

private:
    std::shared_ptr<const Texture> texture_;
    float pixelsPerUnit_;
};

}  // namespace Engine
