// A picture a material samples, kept on the CPU side; backends upload it once per version.
// Start with `Texture(image)`; sprites draw one (engine/render/Sprite.h).
#pragma once

#include <cstdint>

#include "engine/render/Image.h"

namespace Engine {

class Texture {
public:
    /// std::invalid_argument ("image") for an empty picture.
    explicit Texture(Image image);

    const Image& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    /// Smooth (bilinear) sampling, or nearest pixel when false.
    bool smooth() const { return smooth_; }
    void smooth_set(bool value) {
        smooth_ = value;
        ++version_;
    }

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

private:
    Image image_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    bool smooth_ = true;
};

}  // namespace Engine
