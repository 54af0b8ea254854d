// The game's own pilots as the demo and the difficulty measurements use them: the autopilot
// turns the tower at its full speed, lands on a safe piece when the gap cannot come in time,
// and the models of people act a reaction time late and drag no faster than a hand.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/core/Scene.h"
#include "game/details/Autopilot.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPoll.h"
#include "game/details/PilotLimits.h"
#include "game/details/Rules.h"
#include "game/details/TowerSight.h"
#include "tests/game/GameSceneFixture.h"

namespace GameTesting {
namespace {

using Main::Game::Details::Autopilot;
using Main::Game::Details::GameWorld;
using Main::Game::Details::PilotLimits;
using Main::Game::Details::RotatingPoll;
using Main::Game::Details::TowerSight;
using Kind = TowerSight::Kind;

// [SECTION] Choosing where to land

// A pad of 30-degree pieces round the ball at 0 degrees: `layout` names each piece from 0 up,
// 'G' gap, 'S' safe, 'D' deadly.
TowerSight PadOf(const std::string& layout) {
    TowerSight sight;
    sight.ballMargin = 5;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Kind kind = layout[i] == 'G' ? Kind::Gap : layout[i] == 'D' ? Kind::Deadly : Kind::Safe;
        sight.pieces.push_back({kind, 15.0f + 30.0f * static_cast<float>(i), 15.0f});
    }
    return sight;
}

TEST(AutopilotChoice, HeadsForTheGapWhenItComesInTimeElseLandsSafelyAsNearItAsTimeAllows) {
    // The ball stands at 0 degrees; a turn of -m brings the pad's angle m under it.
    struct Case {
        const char* why;
        std::string layout;
        float reach, from, expected;
    };
    const Case cases[] = {
        {"gap ahead, time to spare", "SSGSSSSSSSSS", 200, 0, -75},
        {"gap behind, time to spare", "SSSSSSSSSSGS", 200, 0, 45},
        {"gap out of reach, deadly below: as far toward it as time allows", "DDSSSSGSSSSS", 60, 0, 60},
        {"gap out of reach, deadly on the near way: the other way round", "SSSSSSGSSSSD", 30, 0, -30},
        {"already turned, deadly below: on from there", "DSSSSSGSSSSD", 40, -40, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TowerSight sight = PadOf(c.layout);
        const float turn = Autopilot::ChooseTurn(sight, c.from, c.reach);
        EXPECT_NEAR(turn, c.expected, 0.5f);
        EXPECT_NE(sight.LandingAfter(turn), Kind::Deadly);
    }
}

TEST(AutopilotChoice, WithNothingSafeInReachItMakesForTheNearestSafeSpot) {
    TowerSight sight = PadOf("DDDDDSSSGSSD");
    sight.ballAngle = 45;  // inside a run of five deadly pieces
    const float turn = Autopilot::ChooseTurn(sight, 0, 10);
    EXPECT_NEAR(turn, 85, 1.0f);
    EXPECT_EQ(sight.LandingAfter(turn), Kind::Safe);
}

// [SECTION] In the game

class AutopilotTest : public GameSceneFixture {
protected:
    // Plays level 1 with a pilot of `limits` and notes the tower's turn each frame from the
    // start of play.
    void Play(const PilotLimits& limits, int frames) {
        Start();
        Engine::GameObject& pilot = runtime().scene().CreateGameObject("Pilot");
        pilot.AddComponent<Autopilot>(pointer(), limits, 3);
        ASSERT_TRUE(RunUntil([this] { return world().state() == GameWorld::State::Playing; }, 120));
        for (int i = 0; i < frames && world().state() == GameWorld::State::Playing; ++i) {
            yaws.push_back(RotatingPoll::YawOf(*world().helixPoll()->holder()));
            Step();
        }
    }
    // The fastest turn over any `window` frames, degrees per second.
    float FastestTurn(int window) const {
        float fastest = 0;
        for (std::size_t i = static_cast<std::size_t>(window); i < yaws.size(); ++i) {
            const float turned = std::abs(std::remainder(yaws[i] - yaws[i - static_cast<std::size_t>(window)], 360.0f));
            fastest = std::max(fastest, turned * 60.0f / static_cast<float>(window));
        }
        return fastest;
    }
    // Seconds from the start of play to the tower's first turn.
    float FirstTurn() const {
        for (std::size_t i = 1; i < yaws.size(); ++i) {
            if (std::abs(std::remainder(yaws[i] - yaws[0], 360.0f)) > 0.5f) return static_cast<float>(i) / 60.0f;
        }
        return 1e9f;
    }

    std::deque<float> yaws;
};

TEST_F(AutopilotTest, TheMachineTurnsTheTowerAtItsFullSpeedFromTheFirstFrames) {
    // Level 1 opens with the first pad's gap half the ring away from the ball.
    Play(PilotLimits::Machine(), 120);
    const float full = PilotLimits::Machine().dragWidthsPerSecond * config().rotateSpeed;
    EXPECT_GE(FastestTurn(6), 0.9f * full) << "the tower follows a frame late; the finger must not wait for it";
    EXPECT_LE(FastestTurn(6), 1.05f * full);
    EXPECT_LT(FirstTurn(), 0.1f);
}

class PersonPilotTest : public AutopilotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PersonPilotTest, ActsAReactionTimeLateAndDragsNoFasterThanAHand) {
    const PilotLimits limits = *PilotLimits::Named(GetParam());
    Play(limits, 240);
    const float hand = limits.dragWidthsPerSecond * config().rotateSpeed;
    EXPECT_LE(FastestTurn(6), 1.05f * hand);
    EXPECT_GE(FastestTurn(6), 0.8f * hand);
    // Nothing on the screen is acted on sooner than the reaction; the first turn may wait
    // further for a bounce that leaves the time to make it.
    EXPECT_GE(FirstTurn(), limits.reactionSeconds);
    EXPECT_LT(FirstTurn(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Presets, PersonPilotTest, ::testing::Values("person", "novice"));

TEST(PilotPresets, AreKnownByNameAndNoOtherNameIs) {
    EXPECT_FLOAT_EQ(PilotLimits::Named("person")->reactionSeconds, 0.25f);
    EXPECT_FLOAT_EQ(PilotLimits::Named("novice")->reactionSeconds, 0.40f);
    EXPECT_GT(PilotLimits::Named("novice")->aimErrorDegrees, PilotLimits::Named("person")->aimErrorDegrees);
    EXPECT_FLOAT_EQ(PilotLimits::Named("autopilot")->reactionSeconds, 0.0f);
    EXPECT_FALSE(PilotLimits::Named("Person").has_value());
    EXPECT_FALSE(PilotLimits::Named("").has_value());
}

}  // namespace
}  // namespace GameTesting
