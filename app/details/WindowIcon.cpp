/*
 * Draws the icon by testing each pixel's centre against shapes given as fractions of the icon's
 * side. The pole comes first, then the pads, then the ball, and a later shape overwrites an
 * earlier one except where a pad's far half meets something already drawn. Nothing is blended at
 * the edges, so a pixel is either opaque or transparent.
 */
#include "app/details/WindowIcon.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Main::App::Details {
namespace {

using Pixel = Engine::Image::Pixel;

// Pads seen from a little above: flat ellipses, outer and inner half axes in icon units (0..1).
constexpr float kOuterX = 0.42f;
constexpr float kOuterY = 0.13f;
constexpr float kInnerX = 0.17f;
constexpr float kInnerY = 0.055f;
constexpr float kPadY[] = {0.30f, 0.54f, 0.78f};
constexpr float kGapDegrees[] = {250.0f, 300.0f, 215.0f};  // where each pad's gap faces
// Measured to each side of the gap's direction, so the first pad is open from 222 to 278 degrees.
constexpr float kGapHalfWidth = 28.0f;
const glm::vec3 kPadColors[] = {{0.45f, 0.75f, 0.98f}, {0.62f, 0.55f, 0.95f}, {0.92f, 0.5f, 0.78f}};
const glm::vec3 kPole{0.96f, 0.94f, 0.9f};
const glm::vec3 kBall{1.0f, 0.35f, 0.25f};

Pixel Rgba(const glm::vec3& rgb, float alpha) {
    // Clamping first keeps the cast within a byte; 0.35 becomes 89.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(rgb.r), channel(rgb.g), channel(rgb.b), channel(alpha)};
}

}  // namespace

Engine::Image MakeWindowIcon(int size) {
    Engine::Image icon(size, size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const glm::vec2 p((px + 0.5f) / size, (py + 0.5f) / size);
            glm::vec3 colour(0.0f);
            float alpha = 0.0f;
            if (std::abs(p.x - 0.5f) < 0.07f && p.y > 0.12f && p.y < 0.92f) {
                colour = kPole;
                alpha = 1.0f;
            }
            for (int pad = 0; pad < 3; ++pad) {
                const glm::vec2 d(p.x - 0.5f, p.y - kPadY[pad]);
                const float outer = (d.x * d.x) / (kOuterX * kOuterX) + (d.y * d.y) / (kOuterY * kOuterY);
                const float inner = (d.x * d.x) / (kInnerX * kInnerX) + (d.y * d.y) / (kInnerY * kInnerY);
                const float angle = std::fmod(glm::degrees(std::atan2(d.y, d.x)) + 360.0f, 360.0f);
                // The remainder gives the short way round the circle: angle 10 against a gap at
                // 300 differs by -290, which wraps to 70.
                const float fromGap = std::abs(std::remainder(angle - kGapDegrees[pad], 360.0f));
                // The near half of the ring covers the pole; the far half lies behind it.
                if (outer <= 1.0f && inner >= 1.0f && fromGap > kGapHalfWidth && (d.y > 0.0f || alpha == 0.0f)) {
                    const float shade = d.y > 0.0f ? 1.0f : 0.8f;
                    colour = kPadColors[pad] * shade;
                    alpha = 1.0f;
                }
            }
            const glm::vec2 ball = p - glm::vec2(0.62f, 0.17f);
            if (glm::length(ball) < 0.1f) {
                // Darkens towards one diagonal: at the rim there x + y is about 0.14, leaving
                // about 66% of the colour, while the opposite half keeps it all.
                colour = kBall * (1.0f - 0.6f * std::max(0.0f, ball.x + ball.y) * 4.0f);
                alpha = 1.0f;
            }
            icon.pixel_set(px, py, Rgba(colour, alpha));
        }
    }
    return icon;
}

}  // namespace Main::App::Details
