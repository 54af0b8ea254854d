// A picture drawn by the 2D draw list: RGBA pixels kept on the CPU side, with an id and a
// version so a backend uploads it once and again only after it changed.
// Start with `UiTexture(width, height)`; glyph atlases and the debug GUI's font atlas are these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class AssetStore;

class UiTexture {
public:
    /// Transparent black pixels; std::invalid_argument ("width"/"height") when not positive.
    UiTexture(int width, int height);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Width × height × 4 bytes, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Writable pixels; call `Touch` after changing them.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    /// Marks the pixels changed.
    void Touch() { ++version_; }
    /// Resizes to a taller picture keeping the rows already there.
    void GrowHeight(int height);

    /// Reads a picture file (PNG); std::runtime_error naming the file when it cannot.
    static std::shared_ptr<UiTexture> Load(const std::filesystem::path& file);
    /// Registers the loader of kind "UiTexture" (".png") with `store`: screen images.
    static void RegisterLoader(AssetStore& store);

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace Engine
