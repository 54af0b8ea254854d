// The vibration service: short pulses of the phone's motor (on a desktop, controller rumble).
// Start with `Vibrate(second, amplitude)`, or a shaped rumble with `Vibrate(timings,
// amplitudes)`; the implementation is `Details::HandHeld`.
#pragma once

#include <cstdint>
#include <span>

namespace Quor::AInput {

class IHandHeld {
public:
    virtual ~IHandHeld() = default;

    /// The platform's own default vibration, a short fixed pulse.
    virtual void Vibrate() = 0;
    /// Vibrates for `second` seconds at the default amplitude.
    virtual void Vibrate(float second) = 0;
    /// Vibrates for `second` seconds at `amplitude` (1..255 where the device controls amplitude).
    virtual void Vibrate(float second, std::int32_t amplitude) = 0;
    /// A rumble shaped over time, played once: `amplitudes[i]` (0..255) for `timings[i]`
    /// milliseconds; both of the same length.
    virtual void Vibrate(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes) = 0;
};

}  // namespace Quor::AInput
