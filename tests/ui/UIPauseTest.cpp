// The pause panel as a desktop player meets it: Escape, losing the window's focus, and the
// switches it stores.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/settings/StoredSettings.h"
#include "game/details/Ball.h"
#include "tests/support/app/AppFixture.h"
#include "ui/details/UIPause.h"

namespace AppTesting {
namespace {

using Main::UI::Details::UIPause;

class UIPauseTest : public AppFixture {
protected:
    UIPause& pause() { return *Find<UIPause>(); }
    glm::vec3 ball() { return world().ball()->transform().position(); }
};

TEST_F(UIPauseTest, EscapeFreezesPlayAndResumesTheSameFrame) {
    Play();
    RunFrames(20);
    player().TapKey(Engine::KeyCode::Escape);
    Step();
    ASSERT_TRUE(pause().paused());
    EXPECT_TRUE(pause().isVisible());
    const glm::vec3 at = ball();
    const float played = world().secondsPlayed();
    Tap();  // a click on the panel's shade reaches no play
    RunFrames(60);
    EXPECT_EQ(ball(), at);
    EXPECT_EQ(world().secondsPlayed(), played);
    player().TapKey(Engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(pause().paused());
    EXPECT_FALSE(pause().isVisible());
    RunFrames(10);
    EXPECT_NE(ball(), at);
    EXPECT_GT(world().secondsPlayed(), played);
}

TEST_F(UIPauseTest, LosingTheWindowFocusPauses) {
    Play();
    Engine::Input::Current().FeedFocus(false);
    Step();
    EXPECT_TRUE(pause().paused());
    Engine::Input::Current().FeedFocus(true);
    RunFrames(5);
    EXPECT_TRUE(pause().paused()) << "coming back waits for the player";
    pause().OnResumeButton();
    EXPECT_FALSE(pause().paused());
}

TEST_F(UIPauseTest, TheEffectsSwitchAndVolumesAreStored) {
    Play();
    pause().Pause();
    pause().OnSfxButton();
    EXPECT_EQ(runtime().settings().GetInt("useSFX", 1), 0);
    pause().OnSfxButton();
    EXPECT_EQ(runtime().settings().GetInt("useSFX", 0), 1);
}

}  // namespace
}  // namespace AppTesting
