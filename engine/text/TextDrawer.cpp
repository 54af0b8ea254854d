#include "engine/text/TextDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace Engine {

namespace {

std::vector<std::u32string> Lines(std::string_view text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Glyphs of one size, scaled up from the atlas's largest size when the text is larger still.
class Sized {
public:
    Sized(GlyphAtlas& atlas, int fontSize, float letterSpacing)
        : atlas_(atlas),
          letterSpacing_(letterSpacing),
          raster_(GlyphAtlas::RoundedSize(fontSize)),
          scale_(fontSize > raster_ ? static_cast<float>(fontSize) / static_cast<float>(raster_) : 1.0f) {}

    const AtlasGlyph& Get(char32_t c) const { return atlas_.Get(c, raster_); }
    float scale() const { return scale_; }
    /// Pen movement past `c` to the next character.
    float Advance(char32_t c) const { return Get(c).advance * scale_ + letterSpacing_; }
    float Ascender() const { return atlas_.Ascender(raster_) * scale_; }
    float LineHeight() const { return atlas_.LineHeight(raster_) * scale_; }
    float LineWidth(const std::u32string& line) const {
        float width = line.empty() ? 0.0f : -letterSpacing_;  // spacing lies between characters only
        for (char32_t c : line) {
            width += Advance(c);
        }
        return width;
    }

private:
    GlyphAtlas& atlas_;
    float letterSpacing_;
    int raster_;
    float scale_;
};

float Aligned(TextAlign align, float space) {
    switch (align) {
        case TextAlign::Start: return 0.0f;
        case TextAlign::Center: return space * 0.5f;
        case TextAlign::End: return space;
    }
    return 0.0f;
}

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Only moved, not turned or scaled: glyph pixels can land on screen pixels one to one.
bool OnlyTranslates(const glm::mat3& m) {
    constexpr float e = 1e-4f;
    return std::abs(m[0].x - 1.0f) < e && std::abs(m[0].y) < e && std::abs(m[1].x) < e && std::abs(m[1].y - 1.0f) < e;
}

}  // namespace

glm::vec2 TextDrawer::Measure(GlyphAtlas& atlas, std::string_view text, int fontSize, float letterSpacing) {
    const Sized sized(atlas, fontSize, letterSpacing);
    const auto lines = Lines(text);
    float width = 0.0f;
    for (const auto& line : lines) {
        width = std::max(width, sized.LineWidth(line));
    }
    return {width, sized.LineHeight() * static_cast<float>(lines.size())};
}

void TextDrawer::Draw(DrawList2D& list, GlyphAtlas& atlas, std::string_view text, const Box2D& box,
                      const TextStyle2D& style, const glm::mat3& transform) {
    const Sized sized(atlas, style.fontSize, style.letterSpacing);
    const auto lines = Lines(text);
    const float lineHeight = sized.LineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = box.min.y + Aligned(style.vertical, box.size.y - blockHeight);

    struct Quad {
        const UiTexture* page;
        glm::vec2 min, max, uvMin, uvMax;
    };
    std::vector<Quad> quads;
    for (const auto& line : lines) {
        float pen = box.min.x + Aligned(style.horizontal, box.size.x - sized.LineWidth(line));
        const float baseline = top + sized.Ascender();
        for (char32_t c : line) {
            const AtlasGlyph& glyph = sized.Get(c);
            if (glyph.page != nullptr) {
                const glm::vec2 min(pen + static_cast<float>(glyph.bearing.x) * sized.scale(),
                                    baseline - static_cast<float>(glyph.bearing.y) * sized.scale());
                quads.push_back({glyph.page, min, min + glm::vec2(glyph.size) * sized.scale(), glyph.uvMin, glyph.uvMax});
            }
            pen += sized.Advance(c);
        }
        top += lineHeight;
    }

    const bool snap = sized.scale() == 1.0f && OnlyTranslates(transform);
    auto emit = [&](const glm::vec2& offset, std::uint32_t color) {
        for (const Quad& q : quads) {
            glm::vec2 a = q.min + offset;
            glm::vec2 b = q.max + offset;
            if (snap) {
                const glm::vec2 moved = glm::round(Apply(transform, a)) - Apply(transform, a);
                a += moved;
                b += moved;
            }
            const glm::vec2 corners[4] = {Apply(transform, a), Apply(transform, {b.x, a.y}), Apply(transform, b),
                                          Apply(transform, {a.x, b.y})};
            list.AddQuad(q.page, corners, q.uvMin, q.uvMax, color);
        }
    };
    if (style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f) {
        const float w = style.outlineWidth;
        const std::uint32_t outline = DrawList2D::PackColor(style.outlineColor);
        for (const glm::vec2 offset : std::array<glm::vec2, 8>{{{-w, 0}, {w, 0}, {0, -w}, {0, w},
                                                                 {-w, -w}, {w, -w}, {-w, w}, {w, w}}}) {
            emit(offset, outline);
        }
    }
    emit({0.0f, 0.0f}, DrawList2D::PackColor(style.color));
}

}  // namespace Engine
