#include "framework/platform/details/HandHeld.h"

#include <cmath>
#include <vector>

namespace Quor::AInput::Details {

HandHeld::HandHeld() : HandHeld(Engine::IAndroidBridge::Platform()) {}

HandHeld::HandHeld(Engine::IAndroidBridge& bridge) : bridge_(bridge), vibrator_(bridge) {}

void HandHeld::Vibrate() {
    bridge_.Vibrate();
}

void HandHeld::Vibrate(float second) {
    vibrator_.Vibrate(ToMilliseconds(second), vibrator_.defaultAmplitude());
}

void HandHeld::Vibrate(float second, std::int32_t amplitude) {
    vibrator_.Vibrate(ToMilliseconds(second), amplitude);
}

void HandHeld::Vibrate(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes) {
    vibrator_.Vibrate(std::vector<std::int64_t>(timings.begin(), timings.end()),
                      std::vector<std::int32_t>(amplitudes.begin(), amplitudes.end()), -1);
}

std::int64_t HandHeld::ToMilliseconds(float second) {
    // The product stays in single precision, so 0.0125 s is exactly 12.5 ms; the default
    // rounding mode sends halves to the even neighbour.
    float milliseconds = second * 1000.0f;
    return static_cast<std::int64_t>(std::nearbyint(milliseconds));
}

}  // namespace Quor::AInput::Details
