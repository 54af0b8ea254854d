// Glyphs of a list of fonts packed into one texture, rasterised on first use. Each glyph comes
// from the first font that has it, so Hangul falls back to the Hangul font instead of a box.
// Start with `GlyphAtlas::Default()` (DejaVu Sans, then NanumGothic) and `Get(codePoint, size)`.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

/// A glyph placed in the atlas.
struct AtlasGlyph {
    int fontIndex = 0;      ///< the font it came from, index into `GlyphAtlas::fonts()`
    bool missing = false;   ///< no font has it: the first font's missing-glyph box is drawn
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};  ///< y up from the baseline
    float advance = 0.0f;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class GlyphAtlas {
public:
    /// std::invalid_argument ("fonts") for an empty list or a null font.
    explicit GlyphAtlas(std::vector<std::shared_ptr<Font>> fonts, int width = 1024);

    /// The process-wide atlas of the game's text family with the Hangul fallback, made on first
    /// use. std::runtime_error when either family is not installed.
    static GlyphAtlas& Default();

    /// The glyph of `codePoint` at `pixelSize` (clamped to 1 .. 256 pixels).
    const AtlasGlyph& Get(char32_t codePoint, int pixelSize);
    /// Coverage of a placed glyph as the atlas holds it (alpha channel), rows from the top.
    std::vector<std::uint8_t> Coverage(const AtlasGlyph& glyph) const;

    const std::vector<std::shared_ptr<Font>>& fonts() const { return fonts_; }
    const UiTexture& texture() const { return texture_; }
    float Ascender(int pixelSize) const { return fonts_.front()->Ascender(pixelSize); }
    float LineHeight(int pixelSize) const { return fonts_.front()->LineHeight(pixelSize); }

private:
    glm::ivec2 Place(const glm::ivec2& size);

    std::vector<std::shared_ptr<Font>> fonts_;
    UiTexture texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    glm::ivec2 pen_{1, 1};
    int shelfHeight_ = 0;
};

}  // namespace Engine
