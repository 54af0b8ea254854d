// A colour of four floats, red, green, blue and alpha, each normally 0..1.
// Start with `Color(r, g, b)` or `Color::white`; `Lerp` blends two colours channel by channel.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// From 8-bit channels (0..255).
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    /// Channel-wise blend; `t` is not clamped.
    static Color Lerp(const Color& from, const Color& to, float t) {
        return FromVec4(glm::mix(from.ToVec4(), to.ToVec4(), t));
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend Color operator*(const Color& x, const Color& y) { return FromVec4(x.ToVec4() * y.ToVec4()); }
};

}  // namespace Engine
