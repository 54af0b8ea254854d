/*
 * Checks how vibration requests reach Android or the desktop's controller. HandHeld takes seconds
 * and VibratorAdaptor milliseconds, and both pick the Android call by API level: from 26 on they
 * create a VibrationEffect and play it, below that they use the older vibrate calls, which take no
 * amplitude. ScriptedAndroidBridge writes the calls down as text, so a test clears `calls` after
 * construction and then compares what follows. The later tests run over DesktopAndroidBridge and a
 * recording motor, and compare VibrationPulse::Check with what a real pulse does there.
 */
#include "framework/platform/details/HandHeld.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/platform/DesktopAndroidBridge.h"
#include "framework/platform/VibrationPulse.h"
#include "tests/support/ScriptedAndroidBridge.h"

namespace {

using Quor::AInput::Details::HandHeld;
using Quor::AInput::Details::VibratorAdaptor;
using Testing::ScriptedAndroidBridge;

TEST(HandHeld, OnApiLevel25APulseIsTheOldVibrateAndTheAmplitudeIsDropped) {
    ScriptedAndroidBridge bridge(25);
    HandHeld handHeld(bridge);
    // Construction fetches the vibrator service, and that is the one call recorded; it is cleared
    // so that the next comparison holds pulses alone.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"activity.getSystemService(\"vibrator\")"}));
    bridge.calls.clear();

    handHeld.Vibrate(0.012f, 200);
    handHeld.Vibrate(0.012f);
    // 0.012 s becomes 12 ms. Both requests give the same text because the old call has no place
    // for the 200.
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{"vibrator.vibrate(12L)", "vibrator.vibrate(12L)"}));
}

TEST(HandHeld, OnApiLevel26APulseIsAOneShotEffectAtTheDefaultAmplitude) {
    ScriptedAndroidBridge bridge(26);
    HandHeld handHeld(bridge);
    bridge.calls.clear();

    handHeld.Vibrate(0.012f);
    handHeld.Vibrate(0.02f, 200);
    // Without an amplitude the effect gets -1, Android's DEFAULT_AMPLITUDE. Each pulse is two
    // calls in a fixed order: the effect is created, then handed to the vibrator, and the text in
    // angle brackets names the effect by the call that made it.
    EXPECT_EQ(bridge.calls,
              (std::vector<std::string>{
                  "android.os.VibrationEffect.createOneShot(12L,-1)",
                  "vibrator.vibrate(<android.os.VibrationEffect.createOneShot(12L,-1)>)",
                  "android.os.VibrationEffect.createOneShot(20L,200)",
                  "vibrator.vibrate(<android.os.VibrationEffect.createOneShot(20L,200)>)"}));
}

TEST(HandHeld, AWaveformIsOneWaveformEffectPlayedOnce) {
    ScriptedAndroidBridge bridge(26);
    HandHeld handHeld(bridge);
    bridge.calls.clear();

    // Times and amplitudes pair up by index: 8 ms at 120, 10 ms at 66, 14 ms at 30.
    const std::int64_t timings[] = {8, 10, 14};
    const std::int32_t amplitudes[] = {120, 66, 30};
    handHeld.Vibrate(timings, amplitudes);
    ASSERT_EQ(bridge.calls.size(), 2u);
    EXPECT_EQ(bridge.calls[0].rfind("android.os.VibrationEffect.createWaveform(", 0), 0u) << bridge.calls[0];
    EXPECT_NE(bridge.calls[0].find("8L,10L,14L"), std::string::npos) << bridge.calls[0];
    EXPECT_NE(bridge.calls[0].find("120,66,30"), std::string::npos) << bridge.calls[0];
    // The last argument is the index to repeat from, and -1 means play once. Any other index would
    // keep the phone vibrating until it is cancelled.
    EXPECT_NE(bridge.calls[0].find(",-1)"), std::string::npos) << "a waveform that repeats: " << bridge.calls[0];
    EXPECT_EQ(bridge.calls[1].rfind("vibrator.vibrate(<android.os.VibrationEffect.createWaveform", 0), 0u);
}

TEST(HandHeld, TheDefaultVibrationIsThePlatformsOwn) {
    ScriptedAndroidBridge bridge(30);
    HandHeld handHeld(bridge);
    bridge.calls.clear();
    // With no length given, the request goes to the platform's own call and does not touch the
    // vibrator service or an effect.
    handHeld.Vibrate();
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"platform.Vibrate()"}));
}

TEST(HandHeld, AnAmplitudeTheAndroidSideRefusesReachesTheCaller) {
    ScriptedAndroidBridge bridge(26);
    HandHeld handHeld(bridge);
    // One-shot amplitudes run from 1 to 255, or -1 for the default. HandHeld neither clamps 300
    // nor swallows the exception, so callers have to expect it.
    EXPECT_THROW(handHeld.Vibrate(0.012f, 300), std::invalid_argument);
}

TEST(HandHeld, SecondsBecomeMillisecondsRoundedHalvesToEven) {
    struct Case {
        float second;
        std::int64_t milliseconds;
    };
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14, 0.5 gives 0 and 1.5 gives 2.
    // The product has to be rounded to float first: 0.0125f lies slightly above 0.0125, so in
    // double it would come to about 12.5000002 and give 13.
    for (Case c : {Case{0.012f, 12}, Case{0.0125f, 12}, Case{0.0135f, 14}, Case{0.0126f, 13},
                   Case{0.0f, 0}, Case{1.5f, 1500}, Case{0.0005f, 0}, Case{0.0015f, 2}}) {
        EXPECT_EQ(HandHeld::ToMilliseconds(c.second), c.milliseconds) << c.second;
    }
}

TEST(VibratorAdaptor, BelowApiLevel26AmplitudeControlIsFalseWithoutAskingTheVibrator) {
    ScriptedAndroidBridge bridge(25);
    VibratorAdaptor adaptor(bridge);
    bridge.calls.clear();
    EXPECT_FALSE(adaptor.HasAmplituideControl());
    EXPECT_TRUE(bridge.calls.empty());
    // DEFAULT_AMPLITUDE came with API level 26, so below it the adaptor answers with a fixed 1
    // instead of asking Android.
    EXPECT_EQ(adaptor.defaultAmplitude(), 1);

    ScriptedAndroidBridge newer(26);
    VibratorAdaptor newerAdaptor(newer);
    // Set after the adaptor was built, so the true below shows that the vibrator is asked at the
    // time of the call and not during construction.
    newer.hasAmplitudeControl = true;
    EXPECT_TRUE(newerAdaptor.HasAmplituideControl());
    EXPECT_EQ(newer.calls.back(), "vibrator.hasAmplitudeControl()");
    EXPECT_EQ(newerAdaptor.defaultAmplitude(), ScriptedAndroidBridge::kDefaultAmplitude);
}

TEST(VibratorAdaptor, AnUnreadableApiLevelIsCachedAsMinusOneAndNeverReadAgain) {
    ScriptedAndroidBridge bridge(std::nullopt);
    VibratorAdaptor adaptor(bridge);
    EXPECT_EQ(adaptor.sdkVersion(), -1);
    EXPECT_EQ(adaptor.sdkVersion(), -1);
    // A failed lookup counts as done: -1 is kept like a real level and the second question does
    // not try again.
    EXPECT_EQ(bridge.versionLookups, 1);

    bridge.calls.clear();
    adaptor.Vibrate(30, 200);
    // -1 is below 26, so an unknown level takes the old call, which drops the 200.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"vibrator.vibrate(30L)"}));
}

TEST(VibratorAdaptor, TheApiLevelIsReadOnceAndItsClassHandleReleased) {
    ScriptedAndroidBridge bridge(28);
    VibratorAdaptor adaptor(bridge);
    EXPECT_EQ(adaptor.sdkVersion(), 28);
    adaptor.Vibrate(5);
    EXPECT_EQ(bridge.versionLookups, 1);
    ASSERT_FALSE(bridge.classes.empty());
    // The bridge only watches its class handles, so an expired one means that the adaptor let go
    // of it once the level was read.
    EXPECT_TRUE(bridge.classes.front().expired()) << "the Build$VERSION handle is still held";
}

TEST(VibratorAdaptor, WaveformsUseTheApiOfTheLevel) {
    // Off and on times take turns from the start: wait 0, vibrate 10, pause 20, vibrate 30. The
    // amplitudes follow the same pattern with 0 for the pauses, so an old device that drops them
    // still keeps the rhythm and loses only the strengths.
    const std::vector<std::int64_t> timings{0, 10, 20, 30};
    const std::vector<std::int32_t> amplitudes{0, 255, 0, 128};

    ScriptedAndroidBridge old(25);
    VibratorAdaptor oldAdaptor(old);
    old.calls.clear();
    oldAdaptor.Vibrate(timings, -1);
    oldAdaptor.Vibrate(timings, amplitudes, 1);
    // The repeat index survives on the old call: -1 plays once, while 1 loops back to the 10 ms
    // entry.
    EXPECT_EQ(old.calls, (std::vector<std::string>{"vibrator.vibrate([0L,10L,20L,30L],-1)",
                                                   "vibrator.vibrate([0L,10L,20L,30L],1)"}));

    ScriptedAndroidBridge current(26);
    VibratorAdaptor adaptor(current);
    current.calls.clear();
    adaptor.Vibrate(timings, amplitudes, 1);
    EXPECT_EQ(current.calls.front(),
              "android.os.VibrationEffect.createWaveform([0L,10L,20L,30L],[0,255,0,128],1)");
    EXPECT_EQ(current.calls.back(),
              "vibrator.vibrate(<android.os.VibrationEffect.createWaveform([0L,10L,20L,30L],[0,255,"
              "0,128],1)>)");
    adaptor.Cancel();
    EXPECT_EQ(current.calls.back(), "vibrator.cancel()");
}

}  // namespace

namespace {

// Stands in for a controller: it reports itself available, so the desktop bridge sends it pulses,
// and it keeps the strength and length of each one.
class CountingMotor final : public Engine::IRumbleMotor {
public:
    std::vector<std::pair<float, std::uint32_t>> rumbles;
    bool Available() override { return true; }
    void Rumble(float strength, std::uint32_t milliseconds) override {
        rumbles.emplace_back(strength, milliseconds);
    }
    void Stop() override {}
};

TEST(HandHeld, OnTheDesktopABouncePulseRumblesTheController) {
    auto motor = std::make_shared<CountingMotor>();
    Engine::DesktopAndroidBridge bridge(motor);
    HandHeld handHeld(bridge);
    handHeld.Vibrate(0.012f, 200);
    handHeld.Vibrate(0.03f);
    handHeld.Vibrate();
    ASSERT_EQ(motor->rumbles.size(), 3u);
    EXPECT_FLOAT_EQ(motor->rumbles[0].first, Engine::DesktopAndroidBridge::StrengthOf(200));
    // The 12 ms pulse comes out at kShortestFeltMs and the 30 ms one below unchanged, so that
    // constant must not exceed 30.
    EXPECT_EQ(motor->rumbles[0].second, Engine::DesktopAndroidBridge::kShortestFeltMs);
    EXPECT_FLOAT_EQ(motor->rumbles[1].first, Engine::DesktopAndroidBridge::kDefaultStrength);
    EXPECT_EQ(motor->rumbles[1].second, 30u);
    EXPECT_EQ(motor->rumbles[2].second, Engine::DesktopAndroidBridge::kDefaultVibrationMs);
}

TEST(HandHeld, OverTheProgramsOwnBridgeNothingFailsWithoutAController) {
    // The optional puts the construction itself inside ASSERT_NO_THROW, which ends the test on
    // failure before the empty optional is used.
    std::optional<HandHeld> handHeld;
    ASSERT_NO_THROW(handHeld.emplace());
    EXPECT_NO_THROW(handHeld->Vibrate(0.012f, 200));
    EXPECT_NO_THROW(handHeld->Vibrate(0.012f));
    EXPECT_NO_THROW(handHeld->Vibrate());
    // The pulse reached the desktop bridge: its one-shot effect checks the amplitude as Android does.
    EXPECT_THROW(handHeld->Vibrate(0.012f, 256), std::invalid_argument);
    // 0 s becomes 0 ms, and a one-shot effect needs a positive length.
    EXPECT_THROW(handHeld->Vibrate(0.0f, 200), std::invalid_argument);
}

TEST(VibrationPulse, TheCheckRefusesExactlyThePulsesThatWouldThrowOnEveryBounce) {
    struct Case {
        float second;
        std::int32_t amplitude;
        const char* named;  // what the refusal names; null when the pulse is good
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limit for the length sits at the rounding: 0.0006 s is 0.6 ms and becomes 1, which is
    // good, while 0.0005 s is 0.5 ms, goes to the even 0 and is refused. Amplitudes are good from
    // 1 to 255, with 0 and 256 tried just outside.
    for (Case c : {Case{0.012f, 1, nullptr}, Case{0.0006f, 255, nullptr},
                   Case{Quor::AInput::VibrationPulse::kFeltSecond,
                        Quor::AInput::VibrationPulse::kFeltAmplitude, nullptr},
                   Case{0.0004f, 1, "vibrateSecond 0.0004"}, Case{0.0005f, 1, "vibrateSecond"},
                   Case{0.0f, 1, "vibrateSecond 0"}, Case{-1.0f, 1, "vibrateSecond -1"},
                   Case{nan, 1, "vibrateSecond nan"}, Case{0.02f, 0, "vibrateAmplitude 0"},
                   Case{0.02f, 256, "vibrateAmplitude 256"},
                   Case{0.02f, -1, "vibrateAmplitude -1"}}) {
        SCOPED_TRACE(testing::Message() << c.second << " s at " << c.amplitude);
        bool refused = false;
        try {
            Quor::AInput::VibrationPulse::Check(c.second, c.amplitude);
        } catch (const std::invalid_argument& error) {
            refused = true;
            // Must end the test here, because the search on the next line cannot take a null
            // pointer.
            ASSERT_NE(c.named, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        // Works both ways: a good pulse that is refused fails, and so does a bad one that passes.
        EXPECT_EQ(refused, c.named != nullptr);
        // The game's bounce rule over the desktop bridge fails on the same pulses (a settings
        // amplitude of -1 is Android's DEFAULT_AMPLITUDE there, which settings do not offer).
        if (c.amplitude != -1) {
            Engine::DesktopAndroidBridge bridge(std::make_shared<CountingMotor>());
            HandHeld handHeld(bridge);
            bool threw = false;
            try {
                handHeld.Vibrate(c.second, c.amplitude);
            } catch (const std::exception&) {
                threw = true;
            }
            // Keeps the check and the real pulse in step. If either side changes its limits or its
            // rounding alone, some case here disagrees.
            EXPECT_EQ(threw, refused);
        }
    }
}

}  // namespace
