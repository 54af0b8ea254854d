// The vibration service over the Android vibrator (`VibratorAdaptor`). Start with
// `Vibrate(second, amplitude)`: seconds become whole milliseconds, halves to even.
#pragma once

#include "engine/platform/IAndroidBridge.h"
#include "framework/platform/IHandHeld.h"
#include "framework/platform/details/VibratorAdaptor.h"

namespace Quor::AInput::Details {

class HandHeld final : public IHandHeld {
public:
    /// Over the program's own bridge (`Engine::IAndroidBridge::Platform()`).
    HandHeld();
    explicit HandHeld(Engine::IAndroidBridge& bridge);

    void Vibrate() override;
    void Vibrate(float second) override;
    void Vibrate(float second, std::int32_t amplitude) override;
    /// Below API level 26 the amplitudes are dropped: the timings alternate off and on.
    void Vibrate(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes) override;

    /// `second` in whole milliseconds, rounded to the nearest, halves to even (0.0125 -> 12).
    static std::int64_t ToMilliseconds(float second);

private:
    Engine::IAndroidBridge& bridge_;
    VibratorAdaptor vibrator_;
};

}  // namespace Quor::AInput::Details
