#include "framework/platform/VibrationPulse.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Quor::AInput {

void VibrationPulse::Check(float second, std::int32_t amplitude, std::string_view secondField,
                           std::string_view amplitudeField) {
    // The service rounds to whole milliseconds, halves to even, as `HandHeld` does; the
    // comparison also refuses NaN.
    if (!(std::nearbyint(second * 1000.0f) >= 1.0f)) {
        throw std::invalid_argument(fmt::format(
            "{0} {1}: a vibration must come to at least 1 ms (0.0005 s rounds to 0)",
            secondField, second));
    }
    if (amplitude < 1 || amplitude > 255) {
        throw std::invalid_argument(
            fmt::format("{0} {1}: an amplitude must be between 1 and 255", amplitudeField,
                        amplitude));
    }
}

}  // namespace Quor::AInput
