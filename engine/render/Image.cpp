/*
 * Keeps the pixels in one array, four bytes each, and moves them to and from files through
 * stb_image. Offset is where coordinates are checked and turned into a byte position, so reading
 * and writing a pixel fail in the same way. Load asks for four channels whatever the file holds,
 * which lets the decoded bytes be copied in unchanged.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// The image library is compiled here with internal linkage, so another file of the program
// may embed its own copy without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

Image::Image(int width, int height) {
    if (width < 0) {
        throw std::invalid_argument("width");
    }
    if (height < 0) {
        throw std::invalid_argument("height");
    }
    width_ = width;
    height_ = height;
    // Widening the width first makes the whole product std::size_t, where int could overflow on a
    // large picture.
    bytes_.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

std::size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(width_) + "x" + std::to_string(height_));
    }
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
}

Image::Pixel Image::pixel(int x, int y) const {
    const std::size_t at = Offset(x, y);
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void Image::pixel_set(int x, int y, const Pixel& value) {
    std::copy(value.begin(), value.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(Offset(x, y)));
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Stops at half the height, or the rows would be swapped back. With 5 rows, 0 and 1 trade
    // places with 4 and 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(bytes_.begin() + static_cast<std::ptrdiff_t>(y * row),
                         bytes_.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         bytes_.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
}

Image Image::Load(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        throw std::runtime_error("cannot read image " + path.string() + ": " + stbi_failure_reason());
    }
    Image image(width, height);
    std::copy(data, data + image.bytes_.size(), image.bytes_.begin());
    // The decoder's buffer belongs to the caller, and the picture has its own copy by now.
    stbi_image_free(data);
    return image;
}

void Image::SavePng(const std::filesystem::path& path) const {
    if (empty()) {
        throw std::invalid_argument("image");
    }
    // The last argument is the stride: rows are packed without padding.
    if (stbi_write_png(path.string().c_str(), width_, height_, 4, bytes_.data(), width_ * 4) == 0) {
        throw std::runtime_error("cannot write PNG " + path.string());
    }
}

}  // namespace Engine
