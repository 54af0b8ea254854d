#include "engine/platform/DesktopAndroidBridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/backends/sdl/SdlControllerRumble.h"

namespace Engine {
namespace {

constexpr std::int32_t kDefaultAmplitude = -1;

// Being noreturn lets methods that must give a value end with this call and no return statement.
[[noreturn]] void NoSuchMember(std::string_view owner, std::string_view member) {
    throw std::runtime_error(
        fmt::format("{0} has no member {1} with these arguments", owner, member));
}

template <class T>
bool Matches(const std::vector<AndroidValue>& args, std::size_t index) {
    // The index is tested first, so a missing argument is a mismatch and not an out-of-range read.
    // Types must agree exactly: an int32 does not match where a Java long is expected.
    return index < args.size() && std::holds_alternative<T>(args[index]);
}

// Base of the desktop's Android objects: everything not overridden is missing.
class DesktopObject : public IAndroidObject {
public:
    explicit DesktopObject(std::string name) : name_(std::move(name)) {}
    AndroidValue Call(std::string_view method, const std::vector<AndroidValue>&) override {
        NoSuchMember(name_, method);
    }
    AndroidValue CallStatic(std::string_view method, const std::vector<AndroidValue>&) override {
        NoSuchMember(name_, method);
    }
    AndroidValue GetStatic(std::string_view field) override { NoSuchMember(name_, field); }

protected:
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A VibrationEffect: the strength and length of the rumble it stands for.
class Effect final : public DesktopObject {
public:
    // The amplitude has already become a strength from 0 to 1 by now, so the vibrator can play the
    // effect without knowing how it was made.
    Effect(float strength, std::int64_t milliseconds)
        : DesktopObject("android.os.VibrationEffect"),
          strength(strength),
          milliseconds(milliseconds) {}
    float strength;
    std::int64_t milliseconds;
};

// Zero is accepted just for waveform steps, where it marks a pause; a one-shot of amplitude 0 is
// refused.
void CheckAmplitude(std::int32_t amplitude, bool zeroAllowed) {
    bool valid = amplitude == kDefaultAmplitude || (amplitude >= 1 && amplitude <= 255) ||
                 (zeroAllowed && amplitude == 0);
    if (!valid) {
        throw std::invalid_argument(fmt::format(
            "amplitude {0}: must be DEFAULT_AMPLITUDE or between 1 and 255 inclusive", amplitude));
    }
}

void CheckRepeat(std::int32_t repeat, std::size_t count) {
    // With 3 timings, -1 to 2 pass; with none, only -1 does. The index is checked but not used
    // afterwards, since the rumble plays once.
    if (repeat < -1 || repeat >= static_cast<std::int32_t>(count)) {
        throw std::invalid_argument(
            fmt::format("repeat index {0} is outside the {1} timings", repeat, count));
    }
}

// One rumble for a pattern: strongest step, from the first vibrating step to the end of the last.
std::shared_ptr<Effect> WaveformEffect(const std::vector<std::int64_t>& timings,
                                       const std::vector<std::int32_t>& amplitudes) {
    // Timings 100, 200, 50, 300 with amplitudes 0, 128, 0, 255 start at 100 and end at 650, giving
    // 550 ms at full strength. The pause between the two pulses is rumbled through. Amplitudes
    // must be at least as many as timings; both callers see to that.
    std::int64_t elapsed = 0;
    // -1 means no vibrating step has been met yet; 0 would not do, as a pattern may vibrate from
    // its very start.
    std::int64_t start = -1;
    std::int64_t end = 0;
    float strongest = 0;
    for (std::size_t i = 0; i < timings.size(); ++i) {
        if (timings[i] < 0) {
            throw std::invalid_argument(
                fmt::format("timing {0} at index {1} is negative", timings[i], i));
        }
        // A step of zero length is not felt, so it neither moves the start or end nor raises the
        // strength.
        if (amplitudes[i] != 0 && timings[i] > 0) {
            start = start < 0 ? elapsed : start;
            end = elapsed + timings[i];
            strongest = std::max(strongest, DesktopAndroidBridge::StrengthOf(amplitudes[i]));
        }
        elapsed += timings[i];
    }
    // A silent or empty pattern gives strength 0 and length 0, which Vibrator::Rumble drops.
    return std::make_shared<Effect>(strongest, start < 0 ? 0 : end - start);
}

// A pattern without amplitudes, after its repeat index is checked: the steps alternate off and
// on, starting with off.
std::shared_ptr<Effect> OnOffWaveformEffect(const std::vector<std::int64_t>& timings,
                                            std::int32_t repeat) {
    CheckRepeat(repeat, timings.size());
    // The vector starts as all zeros, so only the odd steps need setting. Timings 0, 400 therefore
    // rumble for 400 ms at the default strength.
    std::vector<std::int32_t> amplitudes(timings.size());
    for (std::size_t i = 1; i < amplitudes.size(); i += 2) {
        amplitudes[i] = kDefaultAmplitude;
    }
    return WaveformEffect(timings, amplitudes);
}

class VibrationEffectClass final : public DesktopObject {
public:
    VibrationEffectClass() : DesktopObject("android.os.VibrationEffect") {}

    AndroidValue GetStatic(std::string_view field) override {
        if (field == "DEFAULT_AMPLITUDE") {
            return kDefaultAmplitude;
        }
        NoSuchMember(name(), field);
    }

    AndroidValue CallStatic(std::string_view method,
                            const std::vector<AndroidValue>& args) override {
        if (method == "createOneShot" && args.size() == 2 && Matches<std::int64_t>(args, 0) &&
            Matches<std::int32_t>(args, 1)) {
            auto milliseconds = std::get<std::int64_t>(args[0]);
            auto amplitude = std::get<std::int32_t>(args[1]);
            if (milliseconds <= 0) {
                throw std::invalid_argument(
                    fmt::format("timing {0} must be positive", milliseconds));
            }
            CheckAmplitude(amplitude, false);
            return std::shared_ptr<IAndroidObject>(
                std::make_shared<Effect>(DesktopAndroidBridge::StrengthOf(amplitude),
                                         milliseconds));
        }
        if (method == "createWaveform" && args.size() == 2 &&
            Matches<std::vector<std::int64_t>>(args, 0) && Matches<std::int32_t>(args, 1)) {
            return std::shared_ptr<IAndroidObject>(OnOffWaveformEffect(
                std::get<std::vector<std::int64_t>>(args[0]), std::get<std::int32_t>(args[1])));
        }
        if (method == "createWaveform" && args.size() == 3 &&
            Matches<std::vector<std::int64_t>>(args, 0) &&
            Matches<std::vector<std::int32_t>>(args, 1) && Matches<std::int32_t>(args, 2)) {
            const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
            const auto& amplitudes = std::get<std::vector<std::int32_t>>(args[1]);
            // This must come before WaveformEffect, which reads an amplitude for each timing
            // without checking the bounds.
            if (amplitudes.size() != timings.size()) {
                throw std::invalid_argument(fmt::format("{0} timings but {1} amplitudes",
                                                        timings.size(), amplitudes.size()));
            }
            for (std::int32_t amplitude : amplitudes) {
                CheckAmplitude(amplitude, true);
            }
            CheckRepeat(std::get<std::int32_t>(args[2]), timings.size());
            return std::shared_ptr<IAndroidObject>(WaveformEffect(timings, amplitudes));
        }
        NoSuchMember(name(), method);
    }
};

class Vibrator final : public DesktopObject {
public:
    explicit Vibrator(std::shared_ptr<IRumbleMotor> motor)
        : DesktopObject("android.os.Vibrator"), motor_(std::move(motor)) {}

    AndroidValue Call(std::string_view method, const std::vector<AndroidValue>& args) override {
        // Both answers follow the attached controller, so they can change between calls.
        if ((method == "hasVibrator" || method == "hasAmplitudeControl") && args.empty()) {
            return motor_->Available();
        }
        if (method == "cancel" && args.empty()) {
            motor_->Stop();
            return {};
        }
        if (method == "vibrate" && args.size() == 1 && Matches<std::int64_t>(args, 0)) {
            // Unlike createOneShot, a length of zero or less does not throw here; Rumble ignores
            // it.
            Rumble(DesktopAndroidBridge::kDefaultStrength, std::get<std::int64_t>(args[0]));
            return {};
        }
        if (method == "vibrate" && args.size() == 1 &&
            Matches<std::shared_ptr<IAndroidObject>>(args, 0)) {
            // The cast gives null for an empty handle as well as for an object of another kind, so
            // one test refuses both.
            auto* effect =
                dynamic_cast<Effect*>(std::get<std::shared_ptr<IAndroidObject>>(args[0]).get());
            if (effect == nullptr) {
                throw std::invalid_argument("vibrate needs a VibrationEffect");
            }
            Rumble(effect->strength, effect->milliseconds);
            return {};
        }
        if (method == "vibrate" && args.size() == 2 &&
            Matches<std::vector<std::int64_t>>(args, 0) && Matches<std::int32_t>(args, 1)) {
            auto effect = OnOffWaveformEffect(std::get<std::vector<std::int64_t>>(args[0]),
                                              std::get<std::int32_t>(args[1]));
            Rumble(effect->strength, effect->milliseconds);
            return {};
        }
        NoSuchMember(name(), method);
    }

private:
    void Rumble(float strength, std::int64_t milliseconds) {
        // This test has to precede the clamp, which would otherwise stretch a length of 0 to 30
        // ms. A call with nothing to play leaves a rumble under way untouched.
        if (milliseconds > 0 && strength > 0) {
            // A 10 ms pulse becomes 30 ms. The clamp works in 64 bits, so a huge length stops at
            // the uint32 limit and does not wrap in the cast.
            motor_->Rumble(strength, static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                                         milliseconds, DesktopAndroidBridge::kShortestFeltMs,
                                         UINT32_MAX)));
        }
    }

    std::shared_ptr<IRumbleMotor> motor_;
};

class BuildVersionClass final : public DesktopObject {
public:
    BuildVersionClass() : DesktopObject("android.os.Build$VERSION") {}
    AndroidValue GetStatic(std::string_view field) override {
        if (field == "SDK_INT") {
            return DesktopAndroidBridge::kSdkInt;
        }
        NoSuchMember(name(), field);
    }
};

class Activity final : public DesktopObject {
public:
    explicit Activity(std::shared_ptr<IRumbleMotor> motor)
        : DesktopObject("android.app.Activity"),
          vibrator_(std::make_shared<Vibrator>(std::move(motor))) {}

    AndroidValue Call(std::string_view method, const std::vector<AndroidValue>& args) override {
        if (method == "getSystemService" && args.size() == 1 && Matches<std::string>(args, 0)) {
            if (std::get<std::string>(args[0]) == "vibrator") {
                return std::shared_ptr<IAndroidObject>(vibrator_);
            }
            // Other services get an empty handle and no exception, so callers must test the result
            // before using it.
            return std::shared_ptr<IAndroidObject>();
        }
        NoSuchMember(name(), method);
    }

private:
    std::shared_ptr<Vibrator> vibrator_;
};

}  // namespace

float DesktopAndroidBridge::StrengthOf(std::int32_t amplitude) {
    // The default amplitude is -1, so it must be handled before the test below, which would turn
    // it into silence.
    if (amplitude == kDefaultAmplitude) {
        return kDefaultStrength;
    }
    if (amplitude <= 0) {
        return 0.0f;
    }
    // Subtracting 1 puts amplitude 1 at the bottom of the range: 1 gives 0.3, 128 gives 0.3 + 0.7
    // * 0.5 = 0.65, and 255 gives 1. Larger values count as 255.
    float rise = static_cast<float>(std::min(amplitude, 255) - 1) / 254.0f;
    return kWeakestFeltStrength + (1.0f - kWeakestFeltStrength) * rise;
}

DesktopAndroidBridge::DesktopAndroidBridge(std::shared_ptr<IRumbleMotor> motor)
    : motor_(std::move(motor)) {
    // Refused here because the vibrator and Vibrate use the motor without testing it.
    if (!motor_) {
        throw std::invalid_argument("motor");
    }
}

std::shared_ptr<IAndroidObject> DesktopAndroidBridge::CurrentActivity() {
    return std::make_shared<Activity>(motor_);
}

std::shared_ptr<IAndroidObject> DesktopAndroidBridge::FindClass(std::string_view name) {
    if (name == "android.os.Build$VERSION") {
        return std::make_shared<BuildVersionClass>();
    }
    if (name == "android.os.VibrationEffect") {
        return std::make_shared<VibrationEffectClass>();
    }
    throw std::runtime_error(fmt::format("class {0} is not known on this desktop", name));
}

void DesktopAndroidBridge::Vibrate() {
    // Goes straight to the motor at full strength, not at kDefaultStrength.
    motor_->Rumble(1.0f, kDefaultVibrationMs);
}

IAndroidBridge& IAndroidBridge::Platform() {
    // Built on the first call and shared by all later ones.
    static DesktopAndroidBridge bridge(std::make_shared<SdlControllerRumble>());
    return bridge;
}

}  // namespace Engine
