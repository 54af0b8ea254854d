#include "engine/ui/UiTexture.h"

#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

UiTexture::UiTexture(int width, int height) : width_(width), height_(height), id_(nextId++) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void UiTexture::GrowHeight(int height) {
    if (height <= height_) {
        return;
    }
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    Touch();
}

}  // namespace Engine
