/*
 * Splits one pulse into three timed steps, each with its own share of the length and strength, and
 * hands them to the wrapped device.
 */
#include "game/details/feel/ShapedRumble.h"

#include <algorithm>
#include <cmath>

namespace Main::Game::Details {

void ShapedRumble::Vibrate(float second, std::int32_t amplitude) {
    constexpr std::array<float, kSteps> kLength{0.4f, 0.5f, 0.7f};
    constexpr std::array<float, kSteps> kStrength{1.0f, 0.55f, 0.25f};
    std::array<std::int64_t, kSteps> timings{};
    std::array<std::int32_t, kSteps> amplitudes{};
    for (int i = 0; i < kSteps; ++i) {
        const auto step = static_cast<std::size_t>(i);
        timings[step] = std::max<std::int64_t>(1, std::llround(second * 1000.0f * kLength[step]));
        // Amplitude 200 becomes 200, 110 and 50; 0 becomes 1 in all three steps.
        amplitudes[step] = std::clamp(static_cast<std::int32_t>(std::lround(amplitude * kStrength[step])), 1, 255);
    }
    device_->Vibrate(timings, amplitudes);
}

}  // namespace Main::Game::Details
