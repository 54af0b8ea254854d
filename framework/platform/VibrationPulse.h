// The vibration pulse a settings record gives (seconds and an amplitude), checked when the
// settings load: a pulse Android refuses would otherwise throw on every bounce. Start with
// `Check`; `kFeltSecond` and `kFeltAmplitude` are a bounce pulse a player feels.
#pragma once

#include <cstdint>
#include <string_view>

namespace Quor::AInput {

struct VibrationPulse {
    /// A bounce pulse felt on a phone and, through the desktop bridge, on a controller.
    static constexpr float kFeltSecond = 0.02f;
    static constexpr std::int32_t kFeltAmplitude = 120;

    /// std::invalid_argument naming the field and its value when `second` rounds to less than
    /// one millisecond (0.5 ms or under, or not a number) or `amplitude` is outside 1..255.
    static void Check(float second, std::int32_t amplitude,
                      std::string_view secondField = "vibrateSecond",
                      std::string_view amplitudeField = "vibrateAmplitude");
};

}  // namespace Quor::AInput
