#include "app/details/GameRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/details/AppHost.h"
#include "app/details/AttractMode.h"
#include "app/details/RunTape.h"
#include "engine/EngineConfig.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/SyntheticInput.h"
#include "engine/random/Random.h"
#include "game/details/Autopilot.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/HelixPoll.h"
#include "ui/IUIService.h"

namespace Main::App::Details {

namespace {

using Game::GameResult;
using Game::Details::Autopilot;
using Game::Details::GameWorld;

/// A demo waits this long on the result screen before it retries, seconds.
constexpr float kDemoRetryPause = 0.5f;

// Prints a line for every level that ends, counts the clears and, in a demo, retries failures
// the way the result screen's button does.
class LevelReporter {
public:
    LevelReporter(Engine::Runtime& runtime, const GameRunOptions& options, UI::IUIService& screens)
        : runtime_(runtime),
          options_(options),
          screens_(screens),
          hook_(runtime, Engine::FramePhase::FrameEnd, [this] { Watch(); }) {}

    bool done() const { return options_.levels > 0 && cleared_ + givenUp_ >= options_.levels; }
    /// Why the demo stopped short: no level ended for `GameRunOptions::demoStallFrames`, or
    /// `demoFailuresInRow` levels failed in a row.
    const std::string& stalled() const { return stalled_; }

    /// The line that ends a headless demo.
    void PrintSummary() const {
        std::printf("demo: %d levels cleared, %d failed, best score %d, %d frames\n", cleared_, failed_, best_,
                    runtime_.time().frameCount());
        std::fflush(stdout);
    }

private:
    void Watch() {
        ++framesSinceLevelEnd_;
        if (options_.demo && options_.demoStallFrames > 0 && framesSinceLevelEnd_ > options_.demoStallFrames &&
            stalled_.empty()) {
            // The autopilot can no longer end a level (a game that never starts, a tower it
            // cannot turn): a demo that went on would never finish.
            stalled_ = fmt::format("the demo made no progress: no level ended in {0} frames", options_.demoStallFrames);
            runtime_.Quit();
        }
        GameWorld* world = runtime_.scene().FindObjectOfType<GameWorld>();
        if (world == nullptr) return;
        const GameWorld::State state = world->state();
        if (state == GameWorld::State::GameEnd && last_ != GameWorld::State::GameEnd) {
            framesSinceLevelEnd_ = 0;
            Report(*world);
            endedAt_ = runtime_.time().time();
        }
        last_ = state;
        if (state == GameWorld::State::GameEnd && world->result() == GameResult::Failed && options_.demo && !done() &&
            runtime_.time().time() - endedAt_ >= world->config().delayShowResult + kDemoRetryPause) {
            if (options_.giveUp > 0 && failedInRow_ >= options_.giveUp) {
                std::printf("level %d: given up after %d tries\n", world->level(), failedInRow_);
                std::fflush(stdout);
                failedInRow_ = 0;
                ++givenUp_;
                if (!done()) world->NextLevel(1);
            } else if (UI::IUIResult* result = screens_.result()) {
                // As a player would: the result screen's retry, with its video when one is due.
                result->OnRetryButton();
            } else {
                world->GameRetry(world->NeedToWatchAdsForRetry());
            }
        }
        if (done()) runtime_.Quit();
    }

    void Report(const GameWorld& world) {
        const bool clear = world.result() == GameResult::Success;
        const int pads = world.config().helix.stepPerLevel - static_cast<int>(world.helixPoll()->pads().size());
        std::printf("level %d: %s, score %d, %d pads, %.1f s%s\n", world.level(), clear ? "cleared" : "failed",
                    world.score(), pads, static_cast<double>(world.secondsPlayed()), clear ? "" : CauseOfDeath(world));
        std::fflush(stdout);
        ++(clear ? cleared_ : failed_);
        failedInRow_ = clear ? 0 : failedInRow_ + 1;
        best_ = std::max(best_, world.score());
        if (options_.demo && options_.levels > 0 && options_.giveUp == 0 && options_.demoFailuresInRow > 0 &&
            failedInRow_ >= options_.demoFailuresInRow && stalled_.empty()) {
            // Failures end levels, but a demo that never clears never reaches its count.
            stalled_ = fmt::format("the demo made no progress: {0} levels failed in a row without a clear",
                                   failedInRow_);
            runtime_.Quit();
        }
    }

    // How the ball met the deadly piece: dropping through a gap onto it, on a pad worn deadly
    // by its bounces, or bouncing onto one the tower turned under it.
    static const char* CauseOfDeath(const GameWorld& world) {
        const Game::Details::Ball* ball = world.ball();
        if (ball == nullptr) return "";
        if (ball->isFalling) return ", deadly piece after a drop";
        const auto& pads = world.helixPoll()->pads();
        const Game::Details::HelixPad* pad = pads.empty() ? nullptr : pads.front().get();
        const int limit = world.config().helix.safeBounceMax;
        if (pad != nullptr && limit > 0 && pad->bounceCount >= limit) return ", worn pad";
        return ", deadly piece after a bounce";
    }

    Engine::Runtime& runtime_;
    const GameRunOptions& options_;
    UI::IUIService& screens_;
    Engine::FrameHook hook_;
    GameWorld::State last_ = GameWorld::State::None;
    float endedAt_ = 0;
    int cleared_ = 0;
    int failed_ = 0;
    int givenUp_ = 0;
    int failedInRow_ = 0;
    int best_ = 0;
    int framesSinceLevelEnd_ = 0;
    std::string stalled_;
};

// Headless, counted, recorded or played-back runs, and demos, are read by scripts: a scene that
// does not load ends them at once. A person in a window is shown why instead.
OnLoadFailure LoadFailureFor(const GameRunOptions& options) {
    const bool person = !options.headless && !options.demo && !options.replay && options.frames == 0 &&
                        options.screenshot.empty();
    return person ? OnLoadFailure::ShowErrorScreen : OnLoadFailure::Stop;
}

}  // namespace

int RunGame(const GameRunOptions& options) {
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
    }
    AppHostSettings settings;
    settings.display.headless = options.headless;
    settings.display.frames = options.frames;
    settings.display.screenshot = options.screenshot;
    // A seeded demo shown live plays the same frames as a headless one, so its level lines match.
    settings.display.fedClock = options.demo && options.seed.has_value();
    settings.display.window.fullscreen = options.fullscreen;
    if (options.width > 0) {
        settings.display.window.width = options.width;
        settings.display.window.height = options.height;
    }
    // A player's window fits the display at first and is then kept where it was left; a
    // picture, a replay or an asked size is drawn at the size it names.
    settings.display.window.fitToDisplay = options.width <= 0;
    settings.rememberWindow = !options.headless && options.screenshot.empty() && !options.replay;
    settings.dataDir = options.dataDir;
    settings.assetRoot = options.assets;
    settings.launch.devMode = options.dev;
    settings.firstScene = options.startInGame ? 1 : 0;
    settings.onLoadFailure = LoadFailureFor(options);
    try {
        AppHost host(std::move(settings));
        Engine::Runtime& runtime = host.runtime();
        Engine::SyntheticInput synthetic;
        host.window().input().AddSource(synthetic);
        GameRunOptions played = options;  // a person taking over ends the demo's retries
        LevelReporter reporter(runtime, played, *host.container().Resolve<UI::IUIService>());
        RunTape tape(host, options, [&played] { played.demo = false; });
        std::optional<AttractMode> attract;
        if (options.demo && !options.replay) {
            Engine::GameObject& pilot = runtime.scene().CreateGameObject("Autopilot");
            runtime.scene().DontDestroyOnLoad(pilot);
            pilot.AddComponent<Autopilot>(synthetic, options.pilot, options.seed.value_or(1));
            if (!host.window().headless()) {
                attract.emplace(host.window().input(), synthetic, [&runtime, &pilot, &synthetic, &tape] {
                    runtime.scene().Destroy(pilot);
                    synthetic.PointerUp();
                    tape.HandOver();
                });
            }
        }
        int code = 0;
        if (tape.replaying()) {
            code = tape.Play();
        } else if (host.window().headless() && options.frames == 0) {
            // As fast as the machine allows, on the fed clock.
            host.Start();
            while (!runtime.quitRequested() && (!options.keepRunning || options.keepRunning())) {
                runtime.Step(Engine::Config::kDefaultFedFrameSeconds);
            }
        } else {
            code = host.Run();
        }
        tape.Finish();
        host.window().input().RemoveSource(synthetic);
        if (!host.loadFailure().empty()) {
            std::fprintf(stderr, "ringfall: the game cannot go on: %s\n", host.loadFailure().c_str());
            return 1;
        }
        if (options.demo && host.window().headless()) reporter.PrintSummary();
        if (!reporter.stalled().empty()) {
            std::fprintf(stderr, "ringfall: %s\n", reporter.stalled().c_str());
            return 1;
        }
        return code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ringfall: the game cannot start: %s\n", error.what());
        return 1;
    }
}

}  // namespace Main::App::Details
