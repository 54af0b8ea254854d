#include "engine/platform/DesktopAndroidBridge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/SdlControllerRumble.h"

namespace {

struct RumbleCall {
    float strength;
    std::uint32_t milliseconds;
};

class RecordingMotor final : public Engine::IRumbleMotor {
public:
    bool attached = true;
    std::vector<RumbleCall> rumbles;
    int stops = 0;

    bool Available() override { return attached; }
    void Rumble(float strength, std::uint32_t milliseconds) override {
        rumbles.push_back({strength, milliseconds});
    }
    void Stop() override { ++stops; }
};

using Engine::AndroidValue;
using Object = std::shared_ptr<Engine::IAndroidObject>;

class DesktopAndroidBridgeTest : public testing::Test {
protected:
    std::shared_ptr<RecordingMotor> motor = std::make_shared<RecordingMotor>();
    // The order of these members matters: the bridge needs the motor, and the two objects below
    // are fetched from the bridge.
    Engine::DesktopAndroidBridge bridge{motor};
    Object vibrator = std::get<Object>(
        bridge.CurrentActivity()->Call("getSystemService", {std::string("vibrator")}));
    Object effects = bridge.FindClass("android.os.VibrationEffect");

    // Takes Android's two steps, creating the effect and then vibrating with it. Arguments are
    // typed variants, so callers spell out 64-bit lengths and 32-bit amplitudes.
    void VibrateWith(const std::vector<AndroidValue>& args, const char* create) {
        vibrator->Call("vibrate", {effects->CallStatic(create, args)});
    }
};

TEST_F(DesktopAndroidBridgeTest, AnswersAsAnApiLevel26DeviceWithAVibrator) {
    EXPECT_EQ(
        std::get<std::int32_t>(bridge.FindClass("android.os.Build$VERSION")->GetStatic("SDK_INT")),
        26);
    EXPECT_EQ(std::get<std::int32_t>(effects->GetStatic("DEFAULT_AMPLITUDE")), -1);
    EXPECT_TRUE(std::get<bool>(vibrator->Call("hasVibrator", {})));
    // The motor is detached after the bridge was built, so the next answer has to come from its
    // present state.
    motor->attached = false;
    EXPECT_FALSE(std::get<bool>(vibrator->Call("hasAmplitudeControl", {})));
    EXPECT_THROW(bridge.FindClass("android.os.Nothing"), std::runtime_error);
    EXPECT_THROW(vibrator->Call("explode", {}), std::runtime_error);
}

TEST_F(DesktopAndroidBridgeTest, OneShotsRumbleAtTheirAmplitudeForTheirLength) {
    VibrateWith({std::int64_t{40}, std::int32_t{255}}, "createOneShot");
    // Amplitude -1 is DEFAULT_AMPLITUDE, which maps to the bridge's own default strength.
    VibrateWith({std::int64_t{50}, std::int32_t{-1}}, "createOneShot");
    // A bare length with no effect object is accepted too.
    vibrator->Call("vibrate", {std::int64_t{45}});
    ASSERT_EQ(motor->rumbles.size(), 3u);
    EXPECT_FLOAT_EQ(motor->rumbles[0].strength, 1.0f);
    EXPECT_EQ(motor->rumbles[0].milliseconds, 40u);
    EXPECT_FLOAT_EQ(motor->rumbles[1].strength, Engine::DesktopAndroidBridge::kDefaultStrength);
    EXPECT_EQ(motor->rumbles[1].milliseconds, 50u);
    EXPECT_EQ(motor->rumbles[2].milliseconds, 45u);
    vibrator->Call("cancel", {});
    EXPECT_EQ(motor->stops, 1);
}

TEST_F(DesktopAndroidBridgeTest, WaveformsRumbleOnceOverTheirVibratingSteps) {
    // The vibrating steps last 20 and 30 ms with a 50 ms pause between them, so one rumble of 20 +
    // 50 + 30 = 100 ms covers them. The leading 100 ms and trailing 40 ms of silence are left out,
    // and the strength is that of 102, the larger amplitude.
    std::vector<std::int64_t> timings{100, 20, 50, 30, 40};
    VibrateWith({timings, std::vector<std::int32_t>{0, 51, 0, 102, 0}, std::int32_t{-1}},
                "createWaveform");
    VibrateWith({timings, std::int32_t{-1}}, "createWaveform");  // off, on, off, on, off
    ASSERT_EQ(motor->rumbles.size(), 2u);
    EXPECT_FLOAT_EQ(motor->rumbles[0].strength, Engine::DesktopAndroidBridge::StrengthOf(102));
    EXPECT_EQ(motor->rumbles[0].milliseconds, 100u);
    EXPECT_EQ(motor->rumbles[1].milliseconds, 100u);
}

TEST_F(DesktopAndroidBridgeTest, EveryAmplitudeAndLengthIsOneAPlayerFeels) {
    using Engine::DesktopAndroidBridge;
    // Controller motors hardly stir below about a third of their range or under 30 ms.
    VibrateWith({std::int64_t{12}, std::int32_t{1}}, "createOneShot");
    ASSERT_EQ(motor->rumbles.size(), 1u);
    EXPECT_GE(motor->rumbles[0].strength, 0.3f);
    // SDL rumble levels run to 0xFFFF, so a strength of 0.3 gives about 19660.
    EXPECT_GE(motor->rumbles[0].strength * 0xFFFF, 19000) << "as an SDL rumble level";
    EXPECT_EQ(motor->rumbles[0].milliseconds, DesktopAndroidBridge::kShortestFeltMs);
    // Each amplitude has to be strictly stronger than the one before, from above 0 at amplitude 1
    // up to exactly 1 at 255.
    float previous = 0;
    for (std::int32_t amplitude = 1; amplitude <= 255; ++amplitude) {
        float strength = DesktopAndroidBridge::StrengthOf(amplitude);
        EXPECT_GT(strength, previous) << amplitude;
        previous = strength;
    }
    EXPECT_FLOAT_EQ(previous, 1.0f);
}

TEST_F(DesktopAndroidBridgeTest, RefusesWhatAndroidRefuses) {
    struct Bad {
        const char* create;
        std::vector<AndroidValue> args;
    };
    // The one-shots have a zero length, a zero amplitude and one above 255. The waveforms have a
    // negative timing, a repeat index of 2 where only 0 and 1 exist, fewer amplitudes than
    // timings, and an amplitude of 300.
    const std::vector<Bad> cases{
        {"createOneShot", {std::int64_t{0}, std::int32_t{100}}},
        {"createOneShot", {std::int64_t{10}, std::int32_t{0}}},
        {"createOneShot", {std::int64_t{10}, std::int32_t{256}}},
        {"createWaveform", {std::vector<std::int64_t>{10, -5}, std::int32_t{-1}}},
        {"createWaveform", {std::vector<std::int64_t>{10, 5}, std::int32_t{2}}},
        {"createWaveform",
         {std::vector<std::int64_t>{10, 5}, std::vector<std::int32_t>{1}, std::int32_t{-1}}},
        {"createWaveform",
         {std::vector<std::int64_t>{10}, std::vector<std::int32_t>{300}, std::int32_t{-1}}},
    };
    for (const Bad& bad : cases) {
        // The refusal comes while the effect is being created, so vibrate is never reached and the
        // motor stays untouched.
        EXPECT_THROW(effects->CallStatic(bad.create, bad.args), std::invalid_argument)
            << bad.create;
    }
    EXPECT_TRUE(motor->rumbles.empty());
}

TEST(SdlControllerRumble, WithoutAControllerNothingHappensAndNothingFails) {
    Engine::SdlControllerRumble rumble;
    // An attached controller would really rumble and leave the case without one untested.
    if (rumble.Available()) {
        GTEST_SKIP() << "a game controller is attached";
    }
    // These calls have no result to compare; an exception from either would fail the test.
    rumble.Rumble(1.0f, 10);
    rumble.Stop();
    Engine::DesktopAndroidBridge bridge(std::make_shared<Engine::SdlControllerRumble>());
    auto vibrator = std::get<Object>(
        bridge.CurrentActivity()->Call("getSystemService", {std::string("vibrator")}));
    EXPECT_FALSE(std::get<bool>(vibrator->Call("hasVibrator", {})));
    // Vibrating is still accepted after hasVibrator has answered false.
    vibrator->Call("vibrate", {std::int64_t{20}});
}

}  // namespace
