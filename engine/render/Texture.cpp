/*
 * Takes over a picture and numbers it from a process-wide atomic counter.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace Engine {
namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), id_(NextTextureId()) {
    // Tests the member, because the argument has been moved from.
    if (image_.empty()) {
        throw std::invalid_argument("image");
    }
}

}  // namespace Engine
