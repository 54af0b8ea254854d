/*
 * Owns the pixel buffer of a 2D picture and keeps its length at width × height × 4. Ids come from
 * one shared counter, and the version rises when the picture grows or Touch is called, so a cached
 * copy can be matched by both.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/render/Image.h"

namespace Engine {

namespace {
// Atomic, so textures made on different threads still get different ids.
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
    // The width stays the same and rows run from the top, so old pixels keep their offsets and the
    // new transparent rows follow them.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    Touch();
}

std::shared_ptr<UiTexture> UiTexture::Load(const std::filesystem::path& file) {
    const Image image = Image::Load(file);
    if (image.empty()) {
        throw std::runtime_error(file.string() + ": the picture is empty");
    }
    auto texture = std::make_shared<UiTexture>(image.width(), image.height());
    std::copy(image.bytes().begin(), image.bytes().end(), texture->pixels().begin());
    return texture;
}

void UiTexture::RegisterLoader(AssetStore& store) {
    store.RegisterLoader<UiTexture>("UiTexture", {".png"}, [](const std::filesystem::path& file) { return Load(file); });
}

}  // namespace Engine
