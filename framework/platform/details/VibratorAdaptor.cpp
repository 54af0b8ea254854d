/*
 * Drives the Android vibrator through bridge calls, picking the effect or the older form by API
 * level. The constructor fetches the vibrator and, where effects exist, their class; each later
 * call asks UsesEffects, which relies on the cached level. Effect calls build an effect object
 * first and pass it to VibrateWith.
 */
#include "framework/platform/details/VibratorAdaptor.h"

#include <stdexcept>

namespace Quor::AInput::Details {
namespace {

// The object a call answered with; a call that answers anything else is an Android-side fault.
std::shared_ptr<Engine::IAndroidObject> AsObject(const Engine::AndroidValue& value,
                                                 const char* what) {
    // Both a value of another type and a null object fail this test and end in the throw below.
    if (const auto* object = std::get_if<std::shared_ptr<Engine::IAndroidObject>>(&value);
        object && *object) {
        return *object;
    }
    throw std::runtime_error(std::string(what) + " gave no object");
}

}  // namespace

VibratorAdaptor::VibratorAdaptor(Engine::IAndroidBridge& bridge) : bridge_(bridge) {
    auto activity = bridge_.CurrentActivity();
    vibrator_ = AsObject(activity->Call("getSystemService", {std::string("vibrator")}),
                         "getSystemService(\"vibrator\")");
    // Below the effect level the class handle stays null and the amplitude stays 1. The level is
    // cached here, so later UsesEffects checks agree with this choice and never reach the null
    // handle.
    if (sdkVersion() < kEffectApiLevel) {
        return;
    }
    vibrationEffectClass_ = bridge_.FindClass("android.os.VibrationEffect");
    defaultAmplitude_ =
        std::get<std::int32_t>(vibrationEffectClass_->GetStatic("DEFAULT_AMPLITUDE"));
}

std::int32_t VibratorAdaptor::sdkVersion() {
    // Zero means not read yet. A failed read stores -1, which is also below 26, so it selects the
    // older calls and is not tried again.
    if (sdkVersion_ != 0) {
        return sdkVersion_;
    }
    try {
        // The class handle goes out of scope here whether the read works or not.
        auto version = bridge_.FindClass("android.os.Build$VERSION");
        sdkVersion_ = std::get<std::int32_t>(version->GetStatic("SDK_INT"));
    } catch (...) {
        sdkVersion_ = -1;
    }
    return sdkVersion_;
}

bool VibratorAdaptor::HasVibrator() {
    return std::get<bool>(vibrator_->Call("hasVibrator", {}));
}

bool VibratorAdaptor::HasAmplituideControl() {
    // The query is skipped on older levels, where the vibrator has no such method.
    if (!UsesEffects()) {
        return false;
    }
    return std::get<bool>(vibrator_->Call("hasAmplitudeControl", {}));
}

void VibratorAdaptor::Cancel() {
    vibrator_->Call("cancel", {});
}

void VibratorAdaptor::Vibrate() {
    // This goes through the bridge and uses neither the vibrator object nor the API level.
    bridge_.Vibrate();
}

void VibratorAdaptor::Vibrate(std::int64_t milliseconds) {
    Vibrate(milliseconds, defaultAmplitude_);
}

void VibratorAdaptor::Vibrate(std::int64_t milliseconds, std::int32_t amplitude) {
    // For 20 ms at amplitude 120, level 30 gets createOneShot(20, 120), while level 25 gets
    // vibrate(20) and loses the amplitude.
    if (!UsesEffects()) {
        vibrator_->Call("vibrate", {milliseconds});
        return;
    }
    VibrateWith(vibrationEffectClass_->CallStatic("createOneShot", {milliseconds, amplitude}));
}

void VibratorAdaptor::Vibrate(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    if (!UsesEffects()) {
        vibrator_->Call("vibrate", {timings, repeat});
        return;
    }
    VibrateWith(vibrationEffectClass_->CallStatic("createWaveform", {timings, repeat}));
}

void VibratorAdaptor::Vibrate(const std::vector<std::int64_t>& timings,
                              const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    if (!UsesEffects()) {
        // The overload without amplitudes checks the level again and makes the older call.
        Vibrate(timings, repeat);
        return;
    }
    VibrateWith(vibrationEffectClass_->CallStatic("createWaveform", {timings, amplitudes, repeat}));
}

// Callers must have checked UsesEffects, since the effect comes from the class handle.
void VibratorAdaptor::VibrateWith(Engine::AndroidValue effect) {
    vibrator_->Call("vibrate", {std::move(effect)});
}

}  // namespace Quor::AInput::Details
