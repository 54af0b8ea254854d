#include "engine/text/TextDrawer.h"

#include <algorithm>
#include <array>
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

float LineWidth(GlyphAtlas& atlas, const std::u32string& line, int fontSize) {
    float width = 0.0f;
    for (char32_t c : line) {
        width += atlas.Get(c, fontSize).advance;
    }
    return width;
}

float Aligned(TextAlign align, float space) {
    switch (align) {
        case TextAlign::Start: return 0.0f;
        case TextAlign::Center: return space * 0.5f;
        case TextAlign::End: return space;
    }
    return 0.0f;
}

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

}  // namespace

glm::vec2 TextDrawer::Measure(GlyphAtlas& atlas, std::string_view text, int fontSize) {
    const auto lines = Lines(text);
    float width = 0.0f;
    for (const auto& line : lines) {
        width = std::max(width, LineWidth(atlas, line, fontSize));
    }
    return {width, atlas.LineHeight(fontSize) * static_cast<float>(lines.size())};
}

void TextDrawer::Draw(DrawList2D& list, GlyphAtlas& atlas, std::string_view text, const Box2D& box,
                      const TextStyle2D& style, const glm::mat3& transform) {
    const auto lines = Lines(text);
    const float lineHeight = atlas.LineHeight(style.fontSize);
    const float ascender = atlas.Ascender(style.fontSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = box.min.y + Aligned(style.vertical, box.size.y - blockHeight);

    struct Quad {
        glm::vec2 min, max, uvMin, uvMax;
    };
    std::vector<Quad> quads;
    for (const auto& line : lines) {
        float pen = box.min.x + Aligned(style.horizontal, box.size.x - LineWidth(atlas, line, style.fontSize));
        const float baseline = top + ascender;
        for (char32_t c : line) {
            const AtlasGlyph& glyph = atlas.Get(c, style.fontSize);
            if (glyph.size.x > 0 && glyph.size.y > 0) {
                const glm::vec2 min(pen + static_cast<float>(glyph.bearing.x), baseline - static_cast<float>(glyph.bearing.y));
                quads.push_back({min, min + glm::vec2(glyph.size), glyph.uvMin, glyph.uvMax});
            }
            pen += glyph.advance;
        }
        top += lineHeight;
    }

    auto emit = [&](const glm::vec2& offset, std::uint32_t color) {
        for (const Quad& q : quads) {
            const glm::vec2 a = q.min + offset;
            const glm::vec2 b = q.max + offset;
            const glm::vec2 corners[4] = {Apply(transform, a), Apply(transform, {b.x, a.y}), Apply(transform, b),
                                          Apply(transform, {a.x, b.y})};
            list.AddQuad(&atlas.texture(), corners, q.uvMin, q.uvMax, color);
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
