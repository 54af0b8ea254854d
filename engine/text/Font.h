// One font file opened with FreeType: which glyphs it has, and their bitmaps at a pixel size.
// Start with `Font::Open(FontLibrary::Find("DejaVu Sans"))`; a `GlyphAtlas` combines fonts.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// One rasterised glyph: 8-bit coverage, rows from the top.
struct GlyphBitmap {
    glm::ivec2 size{0};     ///< pixels
    glm::ivec2 bearing{0};  ///< from the pen position to the top-left pixel, y up
    float advance = 0.0f;   ///< pixels to the next pen position
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    /// std::runtime_error naming the file when FreeType cannot open it.
    static std::shared_ptr<Font> Open(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    /// Family name the file declares.
    const std::string& family() const { return family_; }
    /// Whether the font has a real glyph (not its missing-glyph box) for `codePoint`.
    bool HasGlyph(char32_t codePoint) const;
    /// The glyph of `codePoint` at `pixelSize` (em height); the missing-glyph box when absent.
    GlyphBitmap Render(char32_t codePoint, int pixelSize) const;
    /// Distance from the baseline to the top of the line and line height, in pixels.
    float Ascender(int pixelSize) const;
    float LineHeight(int pixelSize) const;

private:
    struct Face;
    Font(std::filesystem::path file, std::unique_ptr<Face> face);

    std::filesystem::path file_;
    std::string family_;
    std::unique_ptr<Face> face_;
};

}  // namespace Engine
