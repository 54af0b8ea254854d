// The game world's phases, scores, fever gauge, retries, level clear and failure, driven as a
// player and the screens drive them, on the shipped scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "app/domain/IProfileRepository.h"
#include "engine/input/KeyCode.h"
#include "game/details/Ball.h"
#include "game/details/Rules.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/support/game/PlayDataSeam.h"

namespace GameTesting {
namespace {

using Main::Game::GameResult;
using Main::Game::Details::Ball;
using Main::Game::Details::GameWorld;
using Main::Game::Details::LevelClear;
using Main::Game::Details::LevelFailed;
using Main::Game::Details::PlayDataSeam;
using State = GameWorld::State;

class GameWorldTest : public GameSceneFixture {
protected:
    template <class Rule>
    Rule& rule() {
        return *session().scene()->Resolve<Rule>();
    }
    Ball& ball() { return *world().ball(); }
    void DoubleTap(float x = 0.5f) {
        pointer().PointerDown(ScreenAt(x));
        pointer().NextFrame();
        pointer().PointerUp();
        pointer().NextFrame();
        pointer().PointerDown(ScreenAt(x));
        RunFrames(4);
    }
    void Fail() {
        rule<LevelFailed>().Do(ball());
        Step();
    }
    int storedBestLevel() {
        return session().app().Resolve<Main::Domain::IProfileRepository>()->GetProfile()->bestLevel;
    }
};

TEST_F(GameWorldTest, AFreshProfileStartsLevelOneWaitingWithTheMenuShown) {
    Start();
    EXPECT_EQ(world().state(), State::Waiting);
    EXPECT_EQ(world().level(), 1);
    EXPECT_EQ(world().score(), 0);
    EXPECT_TRUE(world().inputEnable());
    EXPECT_TRUE(menu.visible);
    EXPECT_TRUE(hud.Saw("SetLevel 1"));
    EXPECT_TRUE(hud.Saw("SetFeverGaugeMax " + std::to_string(config().fever.maxPoint)));
    ASSERT_NE(world().ball(), nullptr);
}

TEST_F(GameWorldTest, TheFirstTouchStartsPlayAndHidesTheMenu) {
    Start();
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    EXPECT_EQ(world().state(), State::Playing);
    EXPECT_FALSE(menu.visible);
    RunFrames(30);
    EXPECT_NEAR(world().secondsPlayed(), 31.0f / 60.0f, 1.5f / 60.0f);
}

TEST_F(GameWorldTest, ADoubleTapStartsFeverOnlyWhenTheGaugeIsFull) {
    Start();
    const int max = config().fever.maxPoint;
    world().SetFeverGauge(max - 1);
    DoubleTap();
    EXPECT_FALSE(ball().isFeverMode);
    EXPECT_EQ(world().feverGauge(), max - 1);

    pointer().PointerUp();
    RunFrames(30);
    world().SetFeverGauge(max + 5);  // clamped
    EXPECT_TRUE(world().feverCharged());
    EXPECT_TRUE(hud.Saw("SetFeverGauge " + std::to_string(max)));
    DoubleTap();
    EXPECT_TRUE(ball().isFeverMode);
    EXPECT_EQ(ball().crashStepRemain, config().fever.crashStep);
    EXPECT_EQ(world().feverGauge(), 0);
    EXPECT_TRUE(ball().collider->isTrigger());
}

TEST_F(GameWorldTest, WithFeverDisabledTheGaugeNeverMoves) {
    config().fever.modeEnabled = false;
    Start();
    world().SetFeverGauge(5);
    EXPECT_EQ(world().feverGauge(), 0);
    EXPECT_FALSE(hud.Saw("SetFeverGauge 5"));
}

TEST_F(GameWorldTest, TwoRetriesAreFreeAndTheThirdNeedsAVideo) {
    Start();
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    for (int expected : {1, 2}) {
        Fail();
        EXPECT_FALSE(world().NeedToWatchAdsForRetry());
        world().GameRetry(false);
        EXPECT_EQ(world().retry(), expected);
        EXPECT_EQ(world().state(), State::Waiting);
        EXPECT_EQ(world().score(), 0);
    }
    Fail();
    EXPECT_TRUE(world().NeedToWatchAdsForRetry());
    world().GameRetry(true);
    EXPECT_EQ(world().retry(), 0);
    EXPECT_EQ(world().level(), 1);
}

TEST_F(GameWorldTest, AFailureSavesTheLevelReachedAndShowsTheResultAfterTheDelay) {
    StoreProfile(6, 1000);
    Start();
    ASSERT_EQ(world().level(), 7);
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    Fail();
    EXPECT_EQ(world().state(), State::GameEnd);
    EXPECT_EQ(world().result(), GameResult::Failed);
    EXPECT_FALSE(world().inputEnable());
    EXPECT_EQ(storedBestLevel(), 7);
    EXPECT_FALSE(ball().gameObject().activeSelf());  // the death effect replaces it
    EXPECT_FALSE(result.Saw("ShowResult"));
    RunFrames(static_cast<int>(config().delayShowResult * 60) + 2);
    EXPECT_TRUE(result.Saw("ShowResult"));
}

TEST_F(GameWorldTest, AClearShowsTheBannerForASecondThenBuildsTheNextLevelKeepingTheScore) {
    Start();
    PlayDataSeam::score_set(world(), 42);
    rule<LevelClear>().Do(1);
    EXPECT_EQ(world().result(), GameResult::Success);
    EXPECT_EQ(world().state(), State::GameEnd);
    EXPECT_EQ(hud.Last("ShowLevelClear"), "ShowLevelClear 1");
    RunFrames(55);
    EXPECT_EQ(world().level(), 1);
    RunFrames(10);
    EXPECT_EQ(hud.Last("ShowLevelClear"), "ShowLevelClear 0");
    EXPECT_EQ(world().level(), 2);
    EXPECT_EQ(world().state(), State::Waiting);
    EXPECT_EQ(world().score(), 42);
    EXPECT_EQ(storedBestLevel(), 1);
}

TEST_F(GameWorldTest, DeveloperKeys) {
    Start();
    pointer().TapKey(Engine::KeyCode::I);
    RunFrames(2);
    EXPECT_TRUE(world().isInvincible());

    pointer().TapKey(Engine::KeyCode::C);
    RunFrames(2);
    EXPECT_EQ(world().feverGauge(), config().fever.maxPoint / 3);

    pointer().TapKey(Engine::KeyCode::F);
    RunFrames(2);
    EXPECT_TRUE(ball().isFeverMode);
    EXPECT_EQ(ball().crashStepRemain, config().fever.crashStep);

    // J while waiting still clears; with the left Alt held it skips five levels.
    pointer().KeyDown(Engine::KeyCode::LeftAlt);
    pointer().TapKey(Engine::KeyCode::J);
    RunFrames(2);
    EXPECT_EQ(world().state(), State::GameEnd);
    RunFrames(65);
    EXPECT_EQ(world().level(), 6);
    EXPECT_EQ(world().state(), State::Waiting);
}

TEST_F(GameWorldTest, FrameTimesAreSmoothedGeometrically) {
    Start();
    const float before = world().elapsedTime();
    Step(0.05f);
    EXPECT_NEAR(world().elapsedTime(), before + (0.05f - before) * 0.1f, 1e-6f);
    RunFrames(200, 0.05f);
    EXPECT_NEAR(world().elapsedTime(), 0.05f, 1e-4f);
}

TEST_F(GameWorldTest, AnalyticArgumentsCarryExactlyTheThreeKeys) {
    Start();
    PlayDataSeam::score_set(world(), 12);
    const auto args = world().MakeAnalyticArgs();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<double>(args.at("seconds_played")));
    EXPECT_EQ(std::get<std::int64_t>(args.at("score")), 12);
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(args.at("best_score")));
}

TEST_F(GameWorldTest, WithoutScreensTheSceneStillPlays) {
    Start(false);
    pointer().PointerDown(ScreenAt(0.5f));
    RunFrames(2);
    EXPECT_EQ(world().state(), State::Playing);
    rule<LevelClear>().Do(1);
    RunFrames(65);
    EXPECT_EQ(world().level(), 2);
}

}  // namespace
}  // namespace GameTesting

namespace GameTesting {
namespace {

// A stored best level from a damaged or hand-edited profile still starts a playable level:
// the next one, kept within 1 and the last start level.
class StartLevelTest : public GameSceneFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StartLevelTest, AStoredBestLevelStartsAPlayableLevel) {
    const auto [bestLevel, startLevel] = GetParam();
    StoreProfile(bestLevel, 0);
    Start();
    EXPECT_EQ(world().level(), startLevel);
    ASSERT_NE(world().helixPoll(), nullptr);
    EXPECT_FALSE(world().helixPoll()->pads().empty()) << "a tower to play";
    EXPECT_NE(world().ball(), nullptr);
    EXPECT_EQ(world().state(), GameWorld::State::Waiting);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StartLevelTest,
    ::testing::Values(std::pair{0, 1}, std::pair{6, 7}, std::pair{-3, 1}, std::pair{std::numeric_limits<int>::min(), 1},
                      std::pair{GameWorld::kLastStartLevel - 1, GameWorld::kLastStartLevel},
                      std::pair{GameWorld::kLastStartLevel, GameWorld::kLastStartLevel},
                      std::pair{std::numeric_limits<int>::max(), GameWorld::kLastStartLevel}));

// Counts the saves a level end asks for.
struct CountingProfiles final : Main::Domain::IProfileRepository {
    std::shared_ptr<Main::Domain::Profile> profile = std::make_shared<Main::Domain::Profile>();
    int saves = 0;
    void Reset() override {}
    std::shared_ptr<Main::Domain::Profile> GetProfile() override { return profile; }
    bool SaveProfile(const Main::Domain::Profile&) override {
        ++saves;
        return true;
    }
};

// Each save is a write and two flushes of the disk: a level end saves once at most.
TEST_F(GameWorldTest, ALevelEndSavesTheProfileOnceWhateverRose) {
    struct Case {
        int level, score, saves;
    };
    const Case cases[] = {{8, 2000, 1}, {8, 500, 1}, {3, 2000, 1}, {3, 500, 0}};
    for (const Case& c : cases) {
        CountingProfiles profiles;
        profiles.profile->bestLevel = 5;
        profiles.profile->bestScore = 1000;
        Main::Game::Details::SaveProgress(profiles, c.level, c.score);
        EXPECT_EQ(profiles.saves, c.saves) << c.level << " " << c.score;
        EXPECT_EQ(profiles.profile->bestLevel, std::max(5, c.level));
        EXPECT_EQ(profiles.profile->bestScore, std::max(1000, c.score));
    }
}

}  // namespace
}  // namespace GameTesting
