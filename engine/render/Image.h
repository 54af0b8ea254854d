// An RGBA picture with 8 bits a channel, rows from the top: screenshots and texture sources.
// Start with `Image(width, height)`, `pixel(x, y)`, `Image::Load` and `SavePng`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

class Image {
public:
    using Pixel = std::array<std::uint8_t, 4>;

    Image() = default;
    /// std::invalid_argument ("width"/"height") when negative. Starts transparent black.
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// Row 0 is the top row. std::out_of_range outside the picture.
    Pixel pixel(int x, int y) const;
    void pixel_set(int x, int y, const Pixel& value);
    /// Width × height × 4 bytes, row after row from the top.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    /// Mirrors the rows (GL reads from the bottom).
    void FlipVertically();

    /// Reads a PNG (or another format the image library knows); std::runtime_error naming the
    /// file and the reason when it cannot.
    static Image Load(const std::filesystem::path& path);
    /// Writes a PNG; std::runtime_error naming the file when it cannot. Empty pictures are
    /// refused with std::invalid_argument ("image").
    void SavePng(const std::filesystem::path& path) const;

private:
    std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Engine
