// The splash as a player meets it: three seconds, then the game scene; the developer gesture
// (the right mouse button held a second) counts only within those seconds.
#include <gtest/gtest.h>

#include "engine/window/Screen.h"
#include "tests/support/app/AppFixture.h"
#include "ui/details/UISplashScene.h"

namespace AppTesting {
namespace {

using Main::UI::Details::UISplashScene;

class SplashTest : public AppFixture {
protected:
    void HoldGesture() {
        player().PointerDown({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f},
                             UISplashScene::kGestureMouseButton);
    }
    void ReleaseGesture() { player().PointerUp(UISplashScene::kGestureMouseButton); }
};

TEST_F(SplashTest, TheGameSceneFollowsAfterThreeSeconds) {
    Open();
    EXPECT_EQ(sceneIndex(), 0);
    RunSeconds(UISplashScene::kSplashSeconds - 0.1f);
    EXPECT_EQ(sceneIndex(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_FALSE(gameApp().devmode());
}

TEST_F(SplashTest, TheGestureHeldASecondFromTheStartSwitchesDeveloperModeOn) {
    Open();
    HoldGesture();
    RunSeconds(UISplashScene::kGestureSeconds - 0.1f);
    EXPECT_FALSE(gameApp().devmode()) << "held too briefly";
    RunSeconds(0.2f);
    EXPECT_TRUE(gameApp().devmode());
    EXPECT_EQ(sceneIndex(), 0);
    ReleaseGesture();
    RunSeconds(UISplashScene::kSplashSeconds);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_TRUE(gameApp().devmode()) << "the game scene keeps it";
}

TEST_F(SplashTest, BrokenHoldsDoNotAddUp) {
    Open();
    for (int hold = 0; hold < 2; ++hold) {
        HoldGesture();
        RunSeconds(UISplashScene::kGestureSeconds * 0.7f);
        ReleaseGesture();
        RunFrames(2);
    }
    EXPECT_FALSE(gameApp().devmode());
}

TEST_F(SplashTest, TheGestureAfterTheThirdSecondDoesNothing) {
    Open();
    RunSeconds(UISplashScene::kSplashSeconds + 0.1f);
    HoldGesture();
    RunSeconds(UISplashScene::kGestureSeconds * 2.0f);
    EXPECT_FALSE(gameApp().devmode());
}

TEST_F(SplashTest, DevFromTheCommandLineSurvivesTheSplash) {
    Open(/*devMode=*/true);
    RunSeconds(UISplashScene::kSplashSeconds + 0.1f);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_TRUE(gameApp().devmode());
}

}  // namespace
}  // namespace AppTesting
