// The game feel looks and sounds only: a seeded run of the autopilot resolves the same outcomes
// on the same frames, with the same score, with the feel and without it; and with it, the
// effects did show.
#include "game/details/feel/GameFeel.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/random/Random.h"
#include "game/details/Autopilot.h"
#include "game/details/GameWorld.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameSession.h"

namespace {

using namespace Main::Game::Details;

// One outcome as the game reported it. The ball's height is compared exactly, with no tolerance:
// both runs do the same arithmetic, so even a tiny difference means the feel has touched the play.
struct Resolved {
    int frame;
    GameEvents::Outcome outcome;
    int level;
    int score;
    float ballHeight;
    bool operator==(const Resolved& other) const {
        return std::tie(frame, outcome, level, score, ballHeight) ==
               std::tie(other.frame, other.outcome, other.level, other.score, other.ballHeight);
    }
};

// Gathered over the whole run, since the effects come and go: the highest number of splats, and
// whether the badge and the shake were ever seen.
struct SeenEffects {
    int mostSplats = 0;
    bool streakBadge = false;
    bool shake = false;
};

constexpr int kFrames = 3600;  // a minute of play

std::vector<Resolved> PlaySeededRun(bool withFeel, SeenEffects& seen) {
    Testing::TempDir data;
    Engine::AudioSystem::UseSilence();
    Engine::Runtime runtime(Engine::RuntimeOptions{data.path()});
    Engine::Random::InitState(7);
    Engine::Input input;
    Engine::SyntheticInput finger;
    input.AddSource(finger);
    Engine::FrameHook readInput(runtime, Engine::FramePhase::FrameStart, [&] { input.Update(); });
    Testing::GameSession session(runtime, GameTesting::AssetRoot());
    Engine::GameObject& pilot = runtime.scene().CreateGameObject("Autopilot");
    runtime.scene().DontDestroyOnLoad(pilot);
    // A person's pilot: it lands on pads as well as through gaps.
    pilot.AddComponent<Autopilot>(finger, Main::Game::Details::PilotLimits::Person());
    session.Load();
    GameFeel* feel = runtime.scene().FindObjectOfType<GameFeel>();
    EXPECT_NE(feel, nullptr) << "the game scene has no feel";
    if (!withFeel && feel != nullptr) {
        runtime.scene().Destroy(feel->gameObject());
        feel = nullptr;
    }
    GameWorld& world = *session.world();
    std::vector<Resolved> resolved;
    int frame = 0;
    auto listener = session.scene()->Resolve<GameEvents>()->sigResolved.Add(
        [&](Ball& ball, GameEvents::Outcome outcome, HelixPad*) {
            resolved.push_back({frame, outcome, world.level(), world.score(), ball.position().y});
        });
    for (; frame < kFrames; ++frame) {
        runtime.Step(1.0f / 60.0f);
        if (feel != nullptr) {
            seen.mostSplats = std::max(seen.mostSplats, feel->splats()->shown());
            seen.streakBadge = seen.streakBadge || feel->streak()->newest()[0] != '\0';
            seen.shake = seen.shake || feel->shake()->offset() != glm::vec3(0.0f);
        }
    }
    session.scene()->Resolve<GameEvents>()->sigResolved.Remove(listener);
    input.RemoveSource(finger);
    return resolved;
}

TEST(GameFeel, ASeededRunResolvesTheSameOutcomesOnTheSameFramesWithTheFeelOnAndOff) {
    SeenEffects on;
    SeenEffects off;
    const std::vector<Resolved> withFeel = PlaySeededRun(true, on);
    const std::vector<Resolved> without = PlaySeededRun(false, off);

    // Two empty runs would also be equal, so the run must first prove that it played: enough
    // outcomes, with safe landings, passes and a cleared level among them.
    ASSERT_GT(withFeel.size(), 50u) << "the autopilot hardly played";
    const auto count = [&](GameEvents::Outcome outcome) {
        return std::count_if(withFeel.begin(), withFeel.end(), [&](const Resolved& r) { return r.outcome == outcome; });
    };
    EXPECT_GT(count(GameEvents::Outcome::Safe), 0);
    EXPECT_GT(count(GameEvents::Outcome::Pass), 0);
    EXPECT_GT(count(GameEvents::Outcome::Exit), 0) << "no level was cleared";
    // The sizes must match before the loop uses one index for both lists. Inside it, ASSERT stops
    // at the first difference, as the later ones would merely follow from it.
    ASSERT_EQ(withFeel.size(), without.size());
    for (std::size_t i = 0; i < withFeel.size(); ++i) {
        ASSERT_EQ(withFeel[i], without[i]) << "outcome " << i << " differs, at frame " << withFeel[i].frame;
    }

    // The run with the feel did show it.
    EXPECT_GT(on.mostSplats, 0);
    EXPECT_TRUE(on.streakBadge);
    // The shake is demanded only if the run had a fever break or a death, which this seed does not
    // promise.
    if (count(GameEvents::Outcome::FeverBreak) + count(GameEvents::Outcome::Death) > 0) {
        EXPECT_TRUE(on.shake);
    }
}

}  // namespace
