// The Android bridge of a desktop: it answers as a device of API level 26 with a vibrator, and
// the vibrator rumbles an attached game controller (nothing happens without one). Start with
// the constructor; `IAndroidBridge::Platform()` is one of these over SDL controller rumble.
//
// What it knows: the activity's getSystemService("vibrator"); android.os.Build$VERSION.SDK_INT;
// android.os.VibrationEffect (DEFAULT_AMPLITUDE, createOneShot, createWaveform, with Android's
// argument checks); the vibrator's hasVibrator, hasAmplitudeControl, cancel and vibrate forms.
// A controller cannot play a pattern, so a waveform rumbles once, at its strongest amplitude,
// from its first to its last vibrating step. Amplitudes 1..255 map onto strengths from
// `kWeakestFeltStrength` to full, and no rumble is shorter than `kShortestFeltMs`: a
// controller's motor does not stir below that, where a phone's would.
#pragma once

#include <memory>

#include "engine/platform/IAndroidBridge.h"
#include "engine/platform/IRumbleMotor.h"

namespace Engine {

class DesktopAndroidBridge final : public IAndroidBridge {
public:
    /// The API level this bridge answers.
    static constexpr std::int32_t kSdkInt = 26;
    /// Rumble strength (0..1) of VibrationEffect.DEFAULT_AMPLITUDE and of the old API.
    static constexpr float kDefaultStrength = 0.75f;
    /// Length of the platform's own default vibration, in milliseconds.
    static constexpr std::uint32_t kDefaultVibrationMs = 400;
    /// Strength of amplitude 1, the weakest rumble a player still feels on a controller.
    static constexpr float kWeakestFeltStrength = 0.3f;
    /// Shortest rumble, in milliseconds; shorter pulses are lengthened to it.
    static constexpr std::uint32_t kShortestFeltMs = 30;

    /// Rumble strength of an Android amplitude: DEFAULT_AMPLITUDE (-1) is `kDefaultStrength`,
    /// 0 nothing, 1..255 rise evenly from `kWeakestFeltStrength` to 1.
    static float StrengthOf(std::int32_t amplitude);

    explicit DesktopAndroidBridge(std::shared_ptr<IRumbleMotor> motor);

    std::shared_ptr<IAndroidObject> CurrentActivity() override;
    /// Throws std::runtime_error naming the class when it is not one of those above.
    std::shared_ptr<IAndroidObject> FindClass(std::string_view name) override;
    void Vibrate() override;

private:
    std::shared_ptr<IRumbleMotor> motor_;
};

}  // namespace Engine
