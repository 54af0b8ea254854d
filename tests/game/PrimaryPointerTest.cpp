// The first finger plays as the left mouse button does: the same gesture by either hand starts
// a level, turns the tower by the same angle and double-taps a crash. Fingers arrive through
// the input calls the window makes for the system's finger events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/details/Ball.h"
#include "game/details/Rules.h"
#include "tests/game/GameSceneFixture.h"

namespace GameTesting {
namespace {

using namespace Main::Game::Details;

/// One hand: how it presses, drags and lifts at a screen point.
struct Hand {
    const char* name;
    std::function<void(Engine::SyntheticInput&, glm::vec2)> down;
    std::function<void(Engine::SyntheticInput&, glm::vec2)> move;
    std::function<void(Engine::SyntheticInput&, glm::vec2)> up;
};

void PrintTo(const Hand& hand, std::ostream* out) { *out << hand.name; }

const Hand kMouse{"mouse", [](auto& in, glm::vec2 at) { in.PointerDown(at); },
                  [](auto& in, glm::vec2 at) { in.PointerMove(at); }, [](auto& in, glm::vec2) { in.PointerUp(); }};
const Hand kFinger{"finger", [](auto& in, glm::vec2 at) { in.TouchDown(0, at); },
                   [](auto& in, glm::vec2 at) { in.TouchMove(0, at); },
                   [](auto& in, glm::vec2 at) { in.TouchUp(0, at); }};

class PrimaryPointerTest : public GameSceneFixture, public ::testing::WithParamInterface<Hand> {
protected:
    const Hand& hand() const { return GetParam(); }
    Ball& ball() { return *world().ball(); }
    float yaw() { return RotatingPoll::YawOf(*world().helixPoll()->holder()); }

    /// Presses at viewport x `from`, drags to `to` over `frames` frames, and returns the turn.
    float Drag(float from, float to, int frames) {
        const float before = yaw();
        hand().down(pointer(), ScreenAt(from));
        RunFrames(2);  // the drag begins
        for (int i = 1; i <= frames; ++i) {
            hand().move(pointer(), ScreenAt(from + (to - from) * static_cast<float>(i) / frames));
            RunFrames(1);
        }
        const float turned = std::remainder(yaw() - before, 360.0f);
        hand().up(pointer(), ScreenAt(to));
        RunFrames(1);
        return turned;
    }
};

TEST_P(PrimaryPointerTest, ASlowDragStartsTheLevelAndTurnsTheTowerAsTheMouseDoes) {
    Start();
    TweaksHandler::SetInvincible(world(), true);
    const float turned = Drag(0.5f, 0.7f, 30);
    EXPECT_EQ(world().state(), GameWorld::State::Playing) << hand().name;
    // The mouse's turn for this drag: 0.2 of the screen at the configured speed, to the right.
    EXPECT_NEAR(turned, -0.2f * config().rotateSpeed, 1e-2f) << hand().name;
    EXPECT_NEAR(Drag(0.7f, 0.4f, 20), 0.3f * config().rotateSpeed, 1e-2f) << hand().name;
}

TEST_P(PrimaryPointerTest, ADoubleTapWithAFullGaugeStartsTheCrash) {
    Start();
    TweaksHandler::SetInvincible(world(), true);
    hand().down(pointer(), ScreenAt(0.5f));
    pointer().NextFrame();
    hand().up(pointer(), ScreenAt(0.5f));
    RunFrames(30);
    ASSERT_EQ(world().state(), GameWorld::State::Playing) << hand().name;
    world().SetFeverGauge(config().fever.maxPoint);
    hand().down(pointer(), ScreenAt(0.5f));
    pointer().NextFrame();
    hand().up(pointer(), ScreenAt(0.5f));
    pointer().NextFrame();
    pointer().NextFrame();
    hand().down(pointer(), ScreenAt(0.5f));  // the second press within 0.2 s
    RunFrames(5);
    EXPECT_TRUE(ball().isFeverMode) << hand().name;
    EXPECT_EQ(world().feverGauge(), 0) << hand().name;
}

INSTANTIATE_TEST_SUITE_P(EitherHand, PrimaryPointerTest, ::testing::Values(kMouse, kFinger),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameTesting
