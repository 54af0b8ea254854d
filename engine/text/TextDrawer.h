// Lays text out in a box and adds its glyph quads to a 2D draw list, with an optional outline.
// Start with `TextDrawer::Draw(list, GlyphAtlas::Default(), "Score", box, style)`.
#pragma once

#include <glm/glm.hpp>

#include <string_view>

#include "engine/text/GlyphAtlas.h"
#include "engine/ui/DrawList2D.h"

namespace Engine {

enum class TextAlign { Start, Center, End };

struct TextStyle2D {
    int fontSize = 24;                           ///< pixels
    glm::vec4 color{1.0f};                       ///< RGBA 0..1
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;                   ///< pixels; 0 draws no outline
    float letterSpacing = 0.0f;                  ///< pixels added between neighbouring characters
    TextAlign horizontal = TextAlign::Center;
    TextAlign vertical = TextAlign::Center;
    bool wrap = false;  ///< break lines at spaces to stay within the box's width
    bool fit = false;   ///< shrink the font size until the text fits the box (to a quarter at most)
    bool clip = false;  ///< draw nothing outside the box
};

/// A rectangle in pixels (origin top left, y down).
struct Box2D {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
};

class TextDrawer {
public:
    /// Width of the widest line and height of all lines, in pixels.
    static glm::vec2 Measure(GlyphAtlas& atlas, std::string_view text, int fontSize, float letterSpacing = 0.0f);
    /// Fitting shrinks text no further than this share of its font size.
    static constexpr float kSmallestFit = 0.25f;

    /// The largest font size up to `style.fontSize` at which `text` fits `box`, wrapped when
    /// the style wraps (no smaller than kSmallestFit of it).
    static int FittedSize(GlyphAtlas& atlas, std::string_view text, const Box2D& box, const TextStyle2D& style);
    /// Adds `text` laid out in `box`; `transform` (pixels to pixels, 2D affine) moves the quads
    /// after layout, for rotated or scaled views. Lines break at '\n', and at spaces when the
    /// style wraps.
    static void Draw(DrawList2D& list, GlyphAtlas& atlas, std::string_view text, const Box2D& box,
                     const TextStyle2D& style, const glm::mat3& transform = glm::mat3(1.0f));
};

}  // namespace Engine
