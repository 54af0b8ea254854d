#include "engine/text/TextDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace Engine {

namespace {

// A run of characters of the decoded text: a line, or a piece of one.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
    bool empty() const { return end == begin; }
};

struct Quad {
    const UiTexture* page;
    glm::vec2 min, max, uvMin, uvMax;
};

// Buffers kept from one text to the next (text is drawn on the main thread only), so drawing
// the same texts every frame allocates nothing.
struct Scratch {
    std::u32string text;  // decoded, without carriage returns
    std::vector<Span> lines;
    std::vector<Span> wrapped;
    std::vector<Quad> quads;
};

Scratch& Buffers() {
    static Scratch scratch;
    return scratch;
}

// Decodes `text` into the scratch text and splits it at line feeds.
const std::vector<Span>& Lines(std::string_view text) {
    Scratch& scratch = Buffers();
    DecodeUtf8(text, scratch.text);
    std::erase(scratch.text, U'\r');
    scratch.lines.clear();
    Span line;
    for (std::size_t i = 0; i < scratch.text.size(); ++i) {
        if (scratch.text[i] == U'\n') {
            line.end = i;
            scratch.lines.push_back(line);
            line.begin = i + 1;
        }
    }
    line.end = scratch.text.size();
    scratch.lines.push_back(line);
    return scratch.lines;
}

// Glyphs of one size, scaled up from the atlas's largest size when the text is larger still.
class Sized {
public:
    // scale_ is computed from raster_, so raster_ must stay declared before it. At 1000 glyphs
    // come from size 512 and are scaled by about 1.95; at 33 they come from 32 and are scaled by
    // 1.03; at 100 they come from 104 and stay unscaled.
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
    float LineWidth(const std::u32string& text, Span line) const {
        float width = line.empty() ? 0.0f : -letterSpacing_;  // spacing lies between characters only
        for (std::size_t i = line.begin; i < line.end; ++i) {
            width += Advance(text[i]);
        }
        return width;
    }

private:
    GlyphAtlas& atlas_;
    float letterSpacing_;
    int raster_;
    float scale_;
};

// `space` is negative when the content is larger than the box: a line of 120 centred in 100 starts
// at -10 and sticks out equally on both sides.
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
    // The tolerance absorbs float rounding from multiplied matrices. The translation in m[2] is
    // not looked at.
    constexpr float e = 1e-4f;
    return std::abs(m[0].x - 1.0f) < e && std::abs(m[0].y) < e && std::abs(m[1].x) < e && std::abs(m[1].y - 1.0f) < e;
}

// Breaks `line` at spaces (or, for a word wider than the box, between characters) into lines
// no wider than `width`; the spaces at a break are dropped. A line so far and the next word
// with the one space before it are always one run of the text, so pieces are spans.
void Wrap(const Sized& sized, const std::u32string& text, Span line, float width, std::vector<Span>& out) {
    auto fits = [&](Span piece) { return sized.LineWidth(text, piece) <= width; };
    Span current{line.begin, line.begin};
    std::size_t at = line.begin;
    while (at < line.end) {
        std::size_t end = at;
        while (end < line.end && text[end] != U' ') {
            ++end;
        }
        const Span word{at, end};
        const Span joined = current.empty() ? word : Span{current.begin, end};
        if (fits(joined) || (current.empty() && word.empty())) {
            current = joined;
        } else if (!current.empty() && fits(word)) {
            out.push_back(current);
            current = word;
        } else {
            // Too wide even alone: as many characters a line as fit, at least one.
            Span rest = joined;
            current = Span{rest.end, rest.end};
            while (!rest.empty()) {
                std::size_t n = 1;
                while (n < rest.size() && fits(Span{rest.begin, rest.begin + n + 1})) {
                    ++n;
                }
                if (n == rest.size()) {
                    current = rest;
                    break;
                }
                out.push_back(Span{rest.begin, rest.begin + n});
                rest.begin += n;
            }
        }
        at = end + 1;
    }
    out.push_back(current);
}

const std::vector<Span>& Layout(const Sized& sized, std::string_view text, const Box2D& box, bool wrap) {
    const std::vector<Span>& lines = Lines(text);
    if (!wrap) {
        return lines;
    }
    Scratch& scratch = Buffers();
    scratch.wrapped.clear();
    for (const Span& line : lines) {
        Wrap(sized, scratch.text, line, box.size.x, scratch.wrapped);
    }
    return scratch.wrapped;
}

glm::vec2 BlockSize(const Sized& sized, const std::vector<Span>& lines) {
    float width = 0.0f;
    for (const Span& line : lines) {
        width = std::max(width, sized.LineWidth(Buffers().text, line));
    }
    return {width, sized.LineHeight() * static_cast<float>(lines.size())};
}

}  // namespace

glm::vec2 TextDrawer::Measure(GlyphAtlas& atlas, std::string_view text, int fontSize, float letterSpacing) {
    // Measures without wrapping; only newlines in the text break lines.
    return BlockSize(Sized(atlas, fontSize, letterSpacing), Lines(text));
}

int TextDrawer::FittedSize(GlyphAtlas& atlas, std::string_view text, const Box2D& box, const TextStyle2D& style) {
    int size = style.fontSize;
    // Lower limit of the search. Text that is still too large at this size is returned at it and
    // overflows the box.
    const int smallest = std::max(1, static_cast<int>(std::ceil(static_cast<float>(style.fontSize) * kSmallestFit)));
    while (true) {
        // Spacing shrinks along with the size, by the same formula Draw uses; if the two differed,
        // Draw could wrap differently from what was measured here.
        const float spacing = style.letterSpacing * static_cast<float>(size) / static_cast<float>(style.fontSize);
        const Sized sized(atlas, size, spacing);
        const glm::vec2 block = BlockSize(sized, Layout(sized, text, box, style.wrap));
        if ((block.x <= box.size.x && block.y <= box.size.y) || size <= smallest) {
            return size;
        }
        // Jumps by the worse of the two ratios instead of trying each size. At size 40, a block of
        // 200 by 50 in a box of 100 by 60 gives min(0.5, 1.2), so 20 is next. Taking at most size
        // - 1 makes each round smaller, and the 1.0f floors prevent division by zero.
        const float ratio = std::min(box.size.x / std::max(block.x, 1.0f), box.size.y / std::max(block.y, 1.0f));
        const int next = std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * ratio)));
        size = std::max(smallest, next);
    }
}

void TextDrawer::Draw(DrawList2D& list, GlyphAtlas& atlas, std::string_view text, const Box2D& box,
                      const TextStyle2D& style, const glm::mat3& transform) {
    const int fontSize = style.fit ? FittedSize(atlas, text, box, style) : style.fontSize;
    const Sized sized(atlas, fontSize, style.letterSpacing * static_cast<float>(fontSize) / static_cast<float>(std::max(style.fontSize, 1)));
    const std::vector<Span>& lines = Layout(sized, text, box, style.wrap);
    const std::u32string& decoded = Buffers().text;
    const float lineHeight = sized.LineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = box.min.y + Aligned(style.vertical, box.size.y - blockHeight);

    std::vector<Quad>& quads = Buffers().quads;
    quads.clear();
    for (const Span& line : lines) {
        float pen = box.min.x + Aligned(style.horizontal, box.size.x - sized.LineWidth(decoded, line));
        const float baseline = top + sized.Ascender();
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = decoded[i];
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

    const glm::vec4 clip = list.clipRect();
    if (style.clip) {
        // The box on screen (its bounds, when turned), within any clip already set.
        const glm::vec2 corners[4] = {Apply(transform, box.min), Apply(transform, box.min + box.size),
                                      Apply(transform, {box.min.x + box.size.x, box.min.y}),
                                      Apply(transform, {box.min.x, box.min.y + box.size.y})};
        glm::vec2 low = corners[0];
        glm::vec2 high = corners[0];
        for (const glm::vec2& c : corners) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
        list.clipRect_set({std::max(low.x, clip.x), std::max(low.y, clip.y), std::min(high.x, clip.z),
                           std::min(high.y, clip.w)});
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
    // The outline fades with the fill, so a fading text fades whole. Its eight copies overlap
    // inside the glyphs: each takes the alpha at which eight stack up to the faded outline's,
    // so the fill shows no more outline through it than its own fade lets through.
    const std::array<glm::vec2, 8> around{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    const float outlineAlpha = style.outlineColor.a * std::clamp(style.color.a, 0.0f, 1.0f);
    if (style.outlineWidth > 0.0f && outlineAlpha > 0.0f) {
        glm::vec4 copy = style.outlineColor;
        copy.a = outlineAlpha >= 1.0f ? 1.0f : 1.0f - std::pow(1.0f - outlineAlpha, 1.0f / static_cast<float>(around.size()));
        const std::uint32_t outline = DrawList2D::PackColor(copy);
        for (const glm::vec2 direction : around) {
            emit(direction * style.outlineWidth, outline);
        }
    }
    emit({0.0f, 0.0f}, DrawList2D::PackColor(style.color));
    list.clipRect_set(clip);
}

}  // namespace Engine
