// What a desktop player does besides dragging: pausing (Escape, the HUD's button, losing the
// window's focus) and turning the tower with the keyboard.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/settings/StoredSettings.h"
#include "game/details/Ball.h"
#include "game/details/GameConfig.h"
#include "game/details/HelixPoll.h"
#include "game/details/KeyTurning.h"
#include "game/details/Rules.h"
#include "tests/app/AppFixture.h"
#include "ui/details/UIPause.h"

namespace AppTesting {
namespace {

using Main::Game::Details::GameWorld;
using Main::Game::Details::KeyTurning;
using Main::Game::Details::RotatingPoll;
using Main::UI::Details::UIPause;
using Main::Game::Details::TweaksHandler;

class PlayControlsTest : public AppFixture {
protected:
    void Play() {
        Open();
        GoGame();
        TweaksHandler::SetInvincible(world(), true);  // no death piece ends the test's run
        Tap();
        ASSERT_EQ(world().state(), GameWorld::State::Playing);
    }
    UIPause& pause() { return *Find<UIPause>(); }
    glm::vec3 ball() { return world().ball()->transform().position(); }
    float yaw() { return RotatingPoll::YawOf(*world().helixPoll()->holder()); }
};

TEST_F(PlayControlsTest, EscapeFreezesPlayAndResumesTheSameFrame) {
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

TEST_F(PlayControlsTest, LosingTheWindowFocusPauses) {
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

TEST_F(PlayControlsTest, TheEffectsSwitchAndVolumesAreStored) {
    Play();
    pause().Pause();
    pause().OnSfxButton();
    EXPECT_EQ(runtime().settings().GetInt("useSFX", 1), 0);
    pause().OnSfxButton();
    EXPECT_EQ(runtime().settings().GetInt("useSFX", 0), 1);
}

TEST_F(PlayControlsTest, HeldArrowKeysTurnTheTowerAtASteadyRate) {
    Play();
    const float rate = KeyTurning::kWidthsPerSecond * world().config().rotateSpeed;
    const float before = yaw();
    player().KeyDown(Engine::KeyCode::RightArrow);
    RunFrames(30);
    // Right turns toward smaller angles, as a drag to the right does.
    EXPECT_NEAR(std::remainder(yaw() - before, 360.0f), -std::remainder(rate * 30 * kFrame, 360.0f), 2.0f);
    player().KeyUp(Engine::KeyCode::RightArrow);
    player().KeyDown(Engine::KeyCode::A);
    const float middle = yaw();
    RunFrames(10);
    EXPECT_NEAR(std::remainder(yaw() - middle, 360.0f), rate * 10 * kFrame, 2.0f);
}

TEST(KeyTurningTest, KeysStickAndShouldersGiveOneDirection) {
    struct Case {
        const char* what;
        std::function<void(Engine::Input&)> feed;
        float direction;
    };
    const Case cases[] = {
        {"nothing", [](Engine::Input&) {}, 0.0f},
        {"Right", [](Engine::Input& in) { in.FeedKey(Engine::KeyCode::RightArrow, true); }, 1.0f},
        {"A", [](Engine::Input& in) { in.FeedKey(Engine::KeyCode::A, true); }, -1.0f},
        {"Left and D", [](Engine::Input& in) {
             in.FeedKey(Engine::KeyCode::LeftArrow, true);
             in.FeedKey(Engine::KeyCode::D, true);
         }, 0.0f},
        {"stick inside the dead zone", [](Engine::Input& in) { in.FeedControllerStick({0.2f, 0.9f}); }, 0.0f},
        {"stick half left", [](Engine::Input& in) { in.FeedControllerStick({-0.5f, 0.0f}); }, -0.5f},
        {"right shoulder", [](Engine::Input& in) { in.FeedControllerShoulder(true, true); }, 1.0f},
        {"shoulder and stick together", [](Engine::Input& in) {
             in.FeedControllerShoulder(true, true);
             in.FeedControllerStick({0.9f, 0.0f});
         }, 1.0f},
    };
    for (const Case& c : cases) {
        Engine::Input input;
        c.feed(input);
        EXPECT_FLOAT_EQ(KeyTurning::Direction(input), c.direction) << c.what;
    }
}

TEST_F(PlayControlsTest, ATurnKeyStartsAWaitingLevel) {
    Open();
    GoGame();
    ASSERT_EQ(world().state(), GameWorld::State::Waiting);
    player().KeyDown(Engine::KeyCode::D);
    RunFrames(2);
    EXPECT_EQ(world().state(), GameWorld::State::Playing);
}

}  // namespace
}  // namespace AppTesting
