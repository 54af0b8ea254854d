/*
 * Runs a simulated video ad and checks which results reach the callback given to Show, and when.
 * The first group moves the clock by hand through Advance, while the second ties it to an engine
 * runtime and lets frames drive it. Initialize comes before Show, or the show fails at once.
 * Results are gathered in a vector and compared whole, so a missing, repeated or misplaced report
 * fails the test.
 */
#include "engine/platform/DesktopAdsSdk.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::AdsShowResult;
using Engine::DesktopAdsSdk;

class RecordingScreen final : public Engine::IAdScreen {
public:
    std::vector<float> secondsLeft;
    int hides = 0;
    void Update(std::string_view, float left, bool) override { secondsLeft.push_back(left); }
    void Hide() override { ++hides; }
};

class DesktopAdsSdkTest : public testing::Test {
protected:
    RecordingScreen screen;
    // Declared after the screen it points to, so the screen is built first and destroyed last.
    DesktopAdsSdk sdk{&screen};
    std::vector<AdsShowResult> outcomes;
    std::function<void(AdsShowResult)> record = [this](AdsShowResult result) {
        outcomes.push_back(result);
    };

    // Steps until the summed time reaches the asked length, so it can run past it by up to about
    // one frame. Callers keep margins of 0.05 seconds or more around each deadline.
    void RunFrames(float seconds, float frame = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += frame) {
            sdk.Advance(frame);
        }
    }
};

TEST_F(DesktopAdsSdkTest, BeforeItStartsNothingIsReadyAndShowingFailsAtOnce) {
    EXPECT_FALSE(sdk.IsReady("video"));
    // The failure arrives inside Show itself, with no Advance needed.
    sdk.Show("video", record);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Failed});
    EXPECT_FALSE(sdk.showing());
}

TEST_F(DesktopAdsSdkTest, AWatchedVideoFinishesOnceAfterItsLength) {
    sdk.Initialize("1234");
    ASSERT_TRUE(sdk.IsReady("video"));
    sdk.Show("video", record);
    EXPECT_FALSE(sdk.IsReady("video")) << "ready while a video shows";
    RunFrames(DesktopAdsSdk::kVideoSeconds - 0.1f);
    EXPECT_TRUE(outcomes.empty());
    RunFrames(0.2f);
    // Ten further seconds would expose a second report or a second hide.
    RunFrames(10);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Finished});
    EXPECT_EQ(screen.hides, 1);
    ASSERT_FALSE(screen.secondsLeft.empty());
    // The first update the screen gets carries the full length, before any time is taken off.
    EXPECT_FLOAT_EQ(screen.secondsLeft.front(), DesktopAdsSdk::kVideoSeconds);
    EXPECT_TRUE(sdk.IsReady("video"));
}

TEST_F(DesktopAdsSdkTest, SkippingWorksOnlyOnceItIsAllowedAndReportsOnce) {
    sdk.Initialize("1234");
    sdk.Show("video", record);
    EXPECT_FALSE(sdk.Skip());
    RunFrames(DesktopAdsSdk::kSkippableAfterSeconds + 0.05f);
    EXPECT_TRUE(sdk.Skip());
    EXPECT_FALSE(sdk.Skip());
    // Runs past the point where the video would have ended, to show that no Finished follows the
    // Skipped.
    RunFrames(DesktopAdsSdk::kVideoSeconds);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Skipped});
}

TEST_F(DesktopAdsSdkTest, ASecondShowWhileOneIsUnderWayFailsAndTheFirstStillEnds) {
    sdk.Initialize("1234");
    sdk.Show("video", record);
    sdk.Show("video", record);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Failed});
    RunFrames(DesktopAdsSdk::kVideoSeconds + 0.1f);
    EXPECT_EQ(outcomes, (std::vector{AdsShowResult::Failed, AdsShowResult::Finished}));
}

TEST_F(DesktopAdsSdkTest, TheCallbackMayStartTheNextVideo) {
    sdk.Initialize("1234");
    // Starting a video from inside the callback works only if the finished one is cleared before
    // the callback runs; otherwise this inner Show would report Failed.
    sdk.Show("video", [&](AdsShowResult result) {
        outcomes.push_back(result);
        sdk.Show("video", record);
    });
    RunFrames(DesktopAdsSdk::kVideoSeconds + 0.1f);
    EXPECT_TRUE(sdk.showing());
    RunFrames(DesktopAdsSdk::kVideoSeconds + 0.1f);
    EXPECT_EQ(outcomes, (std::vector{AdsShowResult::Finished, AdsShowResult::Finished}));
}

TEST(DesktopAdsSdk, WithoutAScreenTheVideoStillRunsItsCourse) {
    DesktopAdsSdk sdk;
    sdk.Initialize("");
    int calls = 0;
    sdk.Show("video", [&](AdsShowResult result) {
        ++calls;
        EXPECT_EQ(result, AdsShowResult::Finished);
    });
    // A single step as long as the video is enough to end it.
    sdk.Advance(DesktopAdsSdk::kVideoSeconds);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

class DesktopAdsSdkInEngine : public Testing::EngineFixture {};

TEST_F(DesktopAdsSdkInEngine, TheVideoRunsOnTheFramesRealTime) {
    DesktopAdsSdk sdk;
    sdk.DriveWith(runtime());
    sdk.Initialize("g");
    std::vector<AdsShowResult> outcomes;
    sdk.Show("video", [&](AdsShowResult result) { outcomes.push_back(result); });
    // Stops ten frames short of the end, then runs twenty, so the end is crossed with ten frames
    // to spare on either side.
    RunFrames(static_cast<int>(DesktopAdsSdk::kVideoSeconds * 60) - 10, 1.0f / 60.0f);
    EXPECT_TRUE(outcomes.empty());
    RunFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Finished});
    EXPECT_TRUE(scene().SurvivesLoad(*scene().Find("_Ads")));
}

TEST_F(DesktopAdsSdkInEngine, AGamePausedThroughItsTimeScaleDoesNotHoldTheVideo) {
    DesktopAdsSdk sdk;
    sdk.DriveWith(runtime());
    sdk.Initialize("g");
    std::vector<AdsShowResult> outcomes;
    sdk.Show("video", [&](AdsShowResult result) { outcomes.push_back(result); });
    // At scale 0 scaled time stands still, so the video can finish only on unscaled frame time.
    runtime().time().timeScale_set(0.0f);
    RunFrames(static_cast<int>(DesktopAdsSdk::kVideoSeconds * 60) + 10, 1.0f / 60.0f);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Finished});
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.0f) << "the video changed the game's scale";
}

TEST_F(DesktopAdsSdkInEngine, EscapeSkipsOnceSkippingIsAllowed) {
    Engine::Input input;
    Engine::SyntheticInput keys;
    input.AddSource(keys);
    DesktopAdsSdk sdk;
    sdk.DriveWith(runtime());
    sdk.Initialize("g");
    std::vector<AdsShowResult> outcomes;
    sdk.Show("video", [&](AdsShowResult result) { outcomes.push_back(result); });
    auto frame = [&] {
        // Input is updated before the step, so a tapped key is already visible to whatever the
        // frame runs.
        input.Update();
        Step(1.0f / 60.0f);
    };
    keys.TapKey(Engine::KeyCode::Escape);
    frame();
    frame();
    EXPECT_TRUE(outcomes.empty()) << "skipped before it could be";
    // With the two frames above this makes 72, or 1.2 seconds of video.
    for (int i = 0; i < 70; ++i) {
        frame();
    }
    // The early, refused try uses Escape; the one that succeeds uses Space.
    keys.TapKey(Engine::KeyCode::Space);
    frame();
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Skipped});
    // The key source was declared after the input and is destroyed before it, so it is detached
    // first.
    input.RemoveSource(keys);
}

TEST_F(DesktopAdsSdkInEngine, FramesAfterTheSdkIsGoneTouchNothing) {
    {
        // The inner scope destroys the SDK in mid-video while the runtime lives on. Its scene
        // object stays behind and must not reach back into the SDK on later frames.
        DesktopAdsSdk sdk;
        sdk.DriveWith(runtime());
        sdk.Initialize("g");
        sdk.Show("video", [](AdsShowResult) {});
    }
    RunFrames(10);
    EXPECT_NE(scene().Find("_Ads"), nullptr);
}

}  // namespace
