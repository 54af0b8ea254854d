// Glyphs of a list of fonts packed into fixed-size texture pages, rasterised on first use. Each
// glyph comes from the first font that has it, so Hangul falls back to the Hangul font instead
// of a box. Start with `GlyphAtlas::Default()` (the text font, then NanumGothic if installed,
// looked up only once a character the text font lacks is asked for) and
// `Get(codePoint, size)`; call `Trim()` once a frame before listing quads to drop pages no
// longer drawn.
//
// Pixel sizes are rounded to a few steps (`RoundedSize`), so a window resized through many
// scales does not rasterise every size; a page never moves or grows, so a quad listed earlier
// keeps its texture coordinates when later glyphs need a new page.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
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
    const UiTexture* page = nullptr;  ///< none for a glyph without pixels (a space)
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class GlyphAtlas {
public:
    /// Largest size glyphs are rasterised at; larger text is drawn scaled up from it.
    static constexpr int kMaxPixelSize = 512;
    /// Trims a page survives without a glyph taken from it.
    static constexpr int kKeepUnusedPages = 120;

    /// Opens a further font, or none; asked once, when a character no font has is first met.
    using FallbackFont = std::function<std::shared_ptr<Font>()>;

    /// Pages of `pageSize` × `pageSize` pixels (at least kMaxPixelSize + padding).
    /// std::invalid_argument ("fonts") for an empty list or a null font, ("pageSize") when
    /// a page could not hold the largest glyph. `fallback` joins the end of `fonts()` when it
    /// opens one.
    explicit GlyphAtlas(std::vector<std::shared_ptr<Font>> fonts, int pageSize = 1024, FallbackFont fallback = {});

    /// The process-wide atlas of the game's text font (`FontLibrary::TextFont()`) with the
    /// installed Hangul font as fallback when there is one, made on first use.
    /// std::runtime_error when the text font cannot be found.
    static GlyphAtlas& Default();

    /// The size glyphs of `pixelSize` are rasterised and laid out at: exact below 16 pixels,
    /// then eight steps an octave (within 6 %), at most kMaxPixelSize.
    static int RoundedSize(int pixelSize);

    /// The glyph of `codePoint` at `RoundedSize(pixelSize)`. Valid until the next `Trim`.
    const AtlasGlyph& Get(char32_t codePoint, int pixelSize);
    /// Coverage of a placed glyph as the atlas holds it (alpha channel), rows from the top.
    std::vector<std::uint8_t> Coverage(const AtlasGlyph& glyph) const;
    /// Drops the pages (and their glyphs) no `Get` used in the last kKeepUnusedPages trims.
    void Trim();

    const std::vector<std::shared_ptr<Font>>& fonts() const { return fonts_; }
    int pageSize() const { return pageSize_; }
    std::size_t pageCount() const { return pages_.size(); }
    float Ascender(int pixelSize) const { return fonts_.front()->Ascender(RoundedSize(pixelSize)); }
    float LineHeight(int pixelSize) const { return fonts_.front()->LineHeight(RoundedSize(pixelSize)); }

private:
    struct Page {
        std::unique_ptr<UiTexture> texture;
        int idleTrims = 0;
    };
    Page& PageFor(const glm::ivec2& size, glm::ivec2& at);

    std::vector<std::shared_ptr<Font>> fonts_;
    FallbackFont fallback_;  // until asked
    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    glm::ivec2 pen_{1, 1};  // on the last page
    int shelfHeight_ = 0;
};

}  // namespace Engine
