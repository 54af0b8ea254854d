// The Android vibrator reached through the platform's Android bridge, choosing between the
// VibrationEffect API of API level 26 and later and the older vibrate calls. Start with the
// constructor and `Vibrate(milliseconds, amplitude)`.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/IAndroidBridge.h"

namespace Quor::AInput::Details {

class VibratorAdaptor {
public:
    /// Looks up the activity's vibrator and, from API level 26, the VibrationEffect class and
    /// its DEFAULT_AMPLITUDE. Errors of the Android side reach the caller.
    explicit VibratorAdaptor(Engine::IAndroidBridge& bridge);

    /// Always true in this build.
    bool isRunningAndroid() const { return true; }
    /// The API level, read once and cached; -1 when it could not be read (never retried).
    std::int32_t sdkVersion();
    /// The amplitude `Vibrate(milliseconds)` uses: 1, or DEFAULT_AMPLITUDE from API level 26.
    std::int32_t defaultAmplitude() const { return defaultAmplitude_; }

    bool HasVibrator();
    /// False below API level 26, without asking the vibrator.
    bool HasAmplituideControl();
    void Cancel();

    /// The platform's default vibration.
    void Vibrate();
    void Vibrate(std::int64_t milliseconds);
    /// One pulse; the amplitude is ignored below API level 26.
    void Vibrate(std::int64_t milliseconds, std::int32_t amplitude);
    /// On/off timings repeated from index `repeat` (-1: no repeat).
    void Vibrate(const std::vector<std::int64_t>& timings, std::int32_t repeat);
    /// One amplitude per timing; below API level 26 the amplitudes are dropped.
    void Vibrate(const std::vector<std::int64_t>& timings,
                 const std::vector<std::int32_t>& amplitudes, std::int32_t repeat);

private:
    static constexpr std::int32_t kEffectApiLevel = 26;

    bool UsesEffects() { return sdkVersion() >= kEffectApiLevel; }
    void VibrateWith(Engine::AndroidValue effect);

    Engine::IAndroidBridge& bridge_;
    std::shared_ptr<Engine::IAndroidObject> vibrator_;
    std::shared_ptr<Engine::IAndroidObject> vibrationEffectClass_;
    std::int32_t defaultAmplitude_ = 1;
    std::int32_t sdkVersion_ = 0;
};

}  // namespace Quor::AInput::Details
