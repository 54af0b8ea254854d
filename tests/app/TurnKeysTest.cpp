// The turn keys in play, as the application wires them in with its screens: a held key turns
// the tower at a steady rate, and a turn key starts a waiting level.
#include <gtest/gtest.h>

#include <cmath>

#include "game/details/HelixPoll.h"
#include "game/details/KeyTurning.h"
#include "game/details/Rules.h"
#include "tests/support/app/AppFixture.h"

namespace AppTesting {
namespace {

using Main::Game::Details::GameWorld;
using Main::Game::Details::KeyTurning;
using Main::Game::Details::RotatingPoll;

class TurnKeysTest : public AppFixture {
protected:
    float yaw() { return RotatingPoll::YawOf(*world().helixPoll()->holder()); }
};

TEST_F(TurnKeysTest, HeldArrowKeysTurnTheTowerAtASteadyRate) {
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

TEST_F(TurnKeysTest, ATurnKeyStartsAWaitingLevel) {
    Open();
    GoGame();
    ASSERT_EQ(world().state(), GameWorld::State::Waiting);
    player().KeyDown(Engine::KeyCode::D);
    RunFrames(2);
    EXPECT_EQ(world().state(), GameWorld::State::Playing);
}

}  // namespace
}  // namespace AppTesting
