// The vibration service: short pulses of the phone's motor (on a desktop, controller rumble).
// Start with `Vibrate(second, amplitude)`; the implementation is `Details::HandHeld`.
#pragma once

#include <cstdint>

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
};

}  // namespace Quor::AInput
