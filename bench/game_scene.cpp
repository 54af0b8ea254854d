// The whole game, each figure beside its goal:
//   BM_GameFrame          a game frame played by the autopilot on the gameplay scene alone (rules,
//                         tower, ball, effects, texts, physics; null renderer)
//   BM_ComposedFrame/N    the same frame of the application as it ships: the composition root
//                         (`AppHost`) headless on the null renderer, with the screens, the window
//                         host and the debug GUI; /100 a tower of 100 pads, `pads_ratio` its frame
//                         over /20's, at most 1.2
//     both report, beside a bare Bullet world stepping the same bodies (the tower, the ball and
//     one collider-less dynamic body per flying fragment): `ratio` game / bare at most 1.3, and
//     `tower_ratio` beside the tower and ball alone (what the game's Bullet world holds now
//     that fragments fly outside it); the heap allocations of frames that add no component and destroy no object (`quiet`, goal
//     none), of frames that do (`spawn`), and of frames that break a pad (`break`, goal ≤ 20)
//   BM_FeelEffects        heap allocations of the game feel's answers to every outcome once its
//                         pools are warm (goal: none)
//   BM_LevelSetup/N       world reset, tower of N pads (stepPerLevel 20, 100, 500), ball, camera:
//                         under 1 ms at 20, growing linearly
//   BM_StartToFirstFrame  `ringfall --headless --frames 1` and the game scene's first frame
//                         (`--headless --scene Game --frames 1`) from exec to exit; `ratio` the
//                         game scene's over the empty engine's, at most 3
//   BM_DevLongestFrame    the longest frame of the composed app started in the game scene with
//                         `--dev` (the developer overlay's fonts built as it draws), at most 33 ms
//   BM_FullFrameOffscreen the application's game frame at 720x1280 offscreen (tower, ball, trail,
//                         fragments, HUD), `ratio` to BM_ClearAndSwapFrame at most 3
//
//   build/bench/bench_game_scene --benchmark_counters_tabular=true   (from the repository root)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/quaternion.hpp>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "app/details/AppHost.h"
#include "bench/support/BareBulletTower.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/ISceneListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/window/GameWindow.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/physics/Ballistic.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/random/Random.h"
#include "game/details/Autopilot.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "framework/resource/IResourceService.h"
#include "game/details/LevelSetup.h"
#include "game/details/feel/GameFeel.h"
#include "bench/support/CountingAllocator.h"
#include "tests/support/game/GameSession.h"

namespace {

// Passed to both the game step and the bare Bullet step, so both advance by the same simulated
// time.
constexpr float kFrame = 1.0f / 60.0f;
namespace fs = std::filesystem;
using namespace Main::Game::Details;

// Walks up from the working directory until a folder holds the game config, so the program can
// start from the repository root or from a build folder below it. The loop ends before the root
// directory is tested, since the parent of the root is the root itself and the walk would never
// finish.
fs::path Assets() {
    for (fs::path dir = fs::current_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets/Settings/GameConfig.json")) return dir / "assets";
    }
    // Fallback for a start outside the repository: two parents up from bench/game_scene.cpp is the
    // folder that holds bench and assets.
    return fs::absolute(fs::path(__FILE__)).parent_path().parent_path() / "assets";
}

/// A copy of the game's assets with `stepPerLevel` pads a level, removed with it.
class AssetsWithPads {
public:
    explicit AssetsWithPads(int pads)
        : path_(fs::temp_directory_path() / ("ringfall-bench-assets-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::copy(Assets(), path_, fs::copy_options::recursive);
        const fs::path config = path_ / "Settings/GameConfig.json";
        std::ifstream in(config);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "\"stepPerLevel\": 20";
        const std::size_t at = text.find(key);
        if (at == std::string::npos) throw std::runtime_error(config.string() + ": no \"stepPerLevel\": 20 to change");
        text.replace(at, key.size(), "\"stepPerLevel\": " + std::to_string(pads));
        std::ofstream(config, std::ios::trunc) << text;
    }
    ~AssetsWithPads() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// The game scene with its autopilot, past its first level start.
class PlayedScene {
public:
    explicit PlayedScene(const fs::path& assets = Assets()) : runtime_(Engine::RuntimeOptions{data_}) {
        Engine::AudioSystem::UseSilence();
        Engine::Random::InitState(1);
        input_.AddSource(synthetic_);
        hook_ = Engine::FrameHook(runtime_, Engine::FramePhase::FrameStart, [this] { input_.Update(); });
        session_ = std::make_unique<Testing::GameSession>(runtime_, assets);
        Engine::GameObject& pilot = runtime_.scene().CreateGameObject("Autopilot");
        runtime_.scene().DontDestroyOnLoad(pilot);
        pilot.AddComponent<Autopilot>(synthetic_);
        session_->Load();
        runtime_.RunFrames(30, kFrame);
    }
    ~PlayedScene() { input_.RemoveSource(synthetic_); }

    Engine::Runtime& runtime() { return runtime_; }
    Testing::GameSession& session() { return *session_; }
    GameWorld& world() { return *session_->world(); }

private:
    struct Data {
        Data() : path(fs::temp_directory_path() / ("ringfall-bench-" + std::to_string(::getpid()))) {}
        ~Data() { fs::remove_all(path); }
        operator const fs::path&() const { return path; }
        fs::path path;
    } data_;
    Engine::Runtime runtime_;
    Engine::Input input_;
    Engine::SyntheticInput synthetic_;
    Engine::FrameHook hook_;
    std::unique_ptr<Testing::GameSession> session_;
};

/// The bodies of the scene's tower and ball straight in Bullet: one kinematic compound of hulls
/// per pad, turned every step as the tower's holder turns, and the ball.
std::unique_ptr<BareBulletTower> BareTowerOf(GameWorld& world) {
    auto bare = std::make_unique<BareBulletTower>(world.config().ball.fallingForce);
    for (const auto& padRef : world.helixPoll()->pads()) {
        const HelixPad* pad = padRef.get();
        std::vector<std::vector<glm::vec3>> hulls;
        for (const auto* hull : pad->gameObject().GetComponentsInChildren<Engine::ConvexCollider>()) {
            const glm::mat4 toPad = pad->transform().worldToLocalMatrix() * hull->transform().localToWorldMatrix();
            auto& points = hulls.emplace_back();
            for (const glm::vec3& p : hull->points()) {
                points.push_back(glm::vec3(toPad * glm::vec4(p, 1.0f)));
            }
        }
        bare->AddRing(hulls, pad->transform().position().y, pad->transform().rotation());
    }
    bare->AddBall(world.ball()->position(), 0.45f);
    return bare;
}

/// The flying fragments: the ballistic bodies in flight.
std::size_t FlyingFragments(const Engine::Scene& scene) { return scene.FindObjectsOfType<Engine::Ballistic>().size(); }

/// What a frame changed in the scene: components added, objects destroyed.
class FrameChurn final : public Engine::ISceneListener {
public:
    explicit FrameChurn(Engine::Scene& scene) : scene_(scene) { scene_.AddListener(*this); }
    ~FrameChurn() override { scene_.RemoveListener(*this); }
    void OnComponentAdded(Engine::Component&) override { ++added; }
    void OnGameObjectDestroying(Engine::GameObject&) override { ++destroyed; }
    void Reset() { added = destroyed = 0; }
    long long added = 0;
    long long destroyed = 0;

private:
    Engine::Scene& scene_;
};

/// Frame times and heap allocations of the played frames, by kind of frame, beside the bare
/// Bullet world stepping the same bodies, and beside the bare tower alone.
class FrameTally {
public:
    using Clock = std::chrono::steady_clock;

    FrameTally(Engine::Runtime& runtime, GameWorld& world)
        : runtime_(runtime), churn_(runtime.scene()), bare_(BareTowerOf(world)), bareTower_(BareTowerOf(world)) {}

    void Frame() {
        churn_.Reset();
        const std::size_t fragmentsBefore = bare_->flyers();
        const long long before = Counting::Allocations();
        const auto start = Clock::now();
        runtime_.Step(kFrame);
        const auto middle = Clock::now();
        const long long allocated = Counting::Allocations() - before;
        const std::size_t fragments = FlyingFragments(runtime_.scene());
        bare_->KeepFlyers(fragments, {0.0f, 0.0f, 2.0f});
        const auto bareStart = Clock::now();
        bare_->Step(2.0f, kFrame);
        const auto towerStart = Clock::now();
        bareTower_->Step(2.0f, kFrame);
        bareTime_ += towerStart - bareStart;
        bareTowerTime_ += Clock::now() - towerStart;
        gameTime_ += middle - start;
        ++frames_;
        if (churn_.added == 0 && churn_.destroyed == 0) {
            quiet_.Add(allocated);
        } else {
            spawn_.Add(allocated);
        }
        if (fragments > fragmentsBefore) {
            breaks_.Add(allocated);
        }
    }

    double gameMicroseconds() const { return Micro(gameTime_); }

    void Report(benchmark::State& state) const {
        state.counters["game_us"] = Micro(gameTime_);
        state.counters["bare_bullet_us"] = Micro(bareTime_);
        state.counters["bare_tower_us"] = Micro(bareTowerTime_);
        state.counters["ratio"] = std::chrono::duration<double>(gameTime_).count() /
                                  std::chrono::duration<double>(bareTime_).count();
        state.counters["tower_ratio"] = std::chrono::duration<double>(gameTime_).count() /
                                        std::chrono::duration<double>(bareTowerTime_).count();
        quiet_.Report(state, "quiet");
        spawn_.Report(state, "spawn");
        breaks_.Report(state, "break");
    }

private:
    struct Kind {
        long long frames = 0;
        long long allocations = 0;
        long long most = 0;
        void Add(long long allocated) {
            ++frames;
            allocations += allocated;
            most = std::max(most, allocated);
        }
        void Report(benchmark::State& state, const std::string& name) const {
            state.counters[name + "_frames"] = static_cast<double>(frames);
            state.counters[name + "_allocs"] =
                frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
            state.counters[name + "_allocs_max"] = static_cast<double>(most);
        }
    };
    double Micro(Clock::duration spent) const {
        return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(frames_);
    }

    Engine::Runtime& runtime_;
    FrameChurn churn_;
    std::unique_ptr<BareBulletTower> bare_;
    std::unique_ptr<BareBulletTower> bareTower_;  // without the fragments
    Clock::duration gameTime_{};
    Clock::duration bareTime_{};
    Clock::duration bareTowerTime_{};
    long long frames_ = 0;
    Kind quiet_;
    Kind spawn_;
    Kind breaks_;
};

void BM_GameFrame(benchmark::State& state) {
    PlayedScene scene;
    FrameTally tally(scene.runtime(), scene.world());
    for (auto _ : state) {
        tally.Frame();
    }
    tally.Report(state);
    state.counters["level"] = scene.world().level();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// Where the composed app keeps its stored settings: RINGFALL_BENCH_DIR (a folder on the disk
/// to measure) or the temporary folder.
fs::path BenchDataRoot() {
    const char* chosen = std::getenv("RINGFALL_BENCH_DIR");
    return chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
}

/// The application as it ships, headless on the null renderer, in the game scene with the
/// autopilot playing (past its first frames).
class ComposedApp {
public:
    explicit ComposedApp(const fs::path& assets, bool dev = false)
        : data_(BenchDataRoot() / ("ringfall-bench-app-" + std::to_string(::getpid()))) {
        Engine::AudioSystem::UseSilence();
        Engine::Random::InitState(1);
        Main::App::Details::AppHostSettings settings;
        settings.display.headless = true;
        settings.dataDir = data_;
        settings.assetRoot = assets;
        settings.firstScene = 1;
        settings.launch.devMode = dev;
        host_ = std::make_unique<Main::App::Details::AppHost>(std::move(settings));
        host_->window().input().AddSource(synthetic_);
        Engine::GameObject& pilot = host_->runtime().scene().CreateGameObject("Autopilot");
        host_->runtime().scene().DontDestroyOnLoad(pilot);
        pilot.AddComponent<Autopilot>(synthetic_);
    }
    ~ComposedApp() {
        host_->window().input().RemoveSource(synthetic_);
        host_.reset();
        fs::remove_all(data_);
    }
    Engine::Runtime& runtime() { return host_->runtime(); }
    Main::App::Details::AppHost& host() { return *host_; }
    GameWorld& world() {
        auto* found = runtime().scene().FindObjectOfType<GameWorld>();
        if (found == nullptr) throw std::logic_error("no game world in the composed app's scene");
        return *found;
    }

private:
    fs::path data_;
    Engine::SyntheticInput synthetic_;
    std::unique_ptr<Main::App::Details::AppHost> host_;
};

/// The /20 frame, for /100's ratio in the same run.
double composedFrameAt20 = 0;

void BM_ComposedFrame(benchmark::State& state) {
    const int pads = static_cast<int>(state.range(0));
    std::optional<AssetsWithPads> changed;
    if (pads != 20) changed.emplace(pads);
    ComposedApp app(changed ? changed->path() : Assets());
    app.host().Start();
    app.runtime().RunFrames(30, kFrame);
    FrameTally tally(app.runtime(), app.world());
    for (auto _ : state) {
        tally.Frame();
    }
    tally.Report(state);
    if (pads == 20) {
        composedFrameAt20 = tally.gameMicroseconds();
    } else if (composedFrameAt20 > 0) {
        state.counters["pads_ratio"] = tally.gameMicroseconds() / composedFrameAt20;
    }
    state.counters["level"] = app.world().level();
}
BENCHMARK(BM_ComposedFrame)->Unit(benchmark::kMicrosecond)->Arg(20)->Arg(100)->Iterations(3000);

/// CPU time the calling thread has used, in milliseconds.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Starting straight in the game scene with the developer overlay: its fonts are built at the
// sizes and characters it draws, on the frames that first draw them.
void BM_DevLongestFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        ComposedApp app(Assets(), true);
        Clock::duration longest{};
        int longestAt = 0;
        double longestCpu = 0;  // the main thread's CPU time, which a busy machine inflates less
        app.host().Start();
        for (int i = 0; i < 120; ++i) {
            const double cpuStart = ThreadCpuMilliseconds();
            const auto start = Clock::now();
            app.runtime().Step(kFrame);
            longestCpu = std::max(longestCpu, ThreadCpuMilliseconds() - cpuStart);
            if (Clock::now() - start > longest) {
                longest = Clock::now() - start;
                longestAt = i;
            }
        }
        state.counters["longest_frame_cpu_ms"] = longestCpu;
        state.counters["longest_frame_ms"] = std::chrono::duration<double, std::milli>(longest).count();
        state.counters["longest_frame"] = longestAt;
    }
}
BENCHMARK(BM_DevLongestFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The frames of a level clear, where the profile is saved, on the disk of the data folder: the
// longest of each clear's frame and the three after it, in wall time and in the main thread's
// CPU time (which a busy machine inflates less), beside the median frame of the same run.
void BM_LevelClearFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        ComposedApp app(Assets());
        app.host().Start();
        app.runtime().RunFrames(30, kFrame);
        std::vector<double> frames;
        double longestWall = 0;
        double longestCpu = 0;
        int clears = 0;
        int watch = 0;  // frames of the current clear still to look at
        for (int i = 0; i < 20000 && (clears < 3 || watch > 0); ++i) {
            const bool playing = app.world().state() == GameWorld::State::Playing;
            const double cpuStart = ThreadCpuMilliseconds();
            const auto start = Clock::now();
            app.runtime().Step(kFrame);
            const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double cpu = ThreadCpuMilliseconds() - cpuStart;
            frames.push_back(wall);
            if (playing && app.world().state() == GameWorld::State::GameEnd &&
                app.world().result() == Main::Game::GameResult::Success) {
                ++clears;
                watch = 4;
            }
            if (watch > 0) {
                --watch;
                longestWall = std::max(longestWall, wall);
                longestCpu = std::max(longestCpu, cpu);
            }
        }
        std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
        state.counters["clears"] = clears;
        state.counters["clear_frame_ms"] = longestWall;
        state.counters["clear_frame_cpu_ms"] = longestCpu;
        state.counters["median_frame_ms"] = frames[frames.size() / 2];
    }
}
BENCHMARK(BM_LevelClearFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FeelEffects(benchmark::State& state) {
    using Outcome = GameEvents::Outcome;
    PlayedScene scene;
    GameFeel& feel = *scene.runtime().scene().FindObjectOfType<GameFeel>();
    std::shared_ptr<Engine::Template> shards;
    scene.session().scene()->Resolve<Quor::Resource::IResourceService>()->TryLoadPrefab("Prefabs/HelixPieces/Safe30", shards);
    Engine::GameObject& fragments = scene.runtime().scene().Instantiate(*shards);
    // Every outcome's answer, on the pad lowest in the tower (the autopilot plays on meanwhile).
    auto answerEverything = [&] {
        Ball* ball = scene.world().ball();
        HelixPad* pad = scene.world().helixPoll()->pads().empty() ? nullptr : scene.world().helixPoll()->pads().back().get();
        if (ball == nullptr || pad == nullptr) return;
        for (Outcome outcome : {Outcome::Safe, Outcome::Pass, Outcome::FeverBreak, Outcome::Death, Outcome::Exit}) {
            feel.OnResolved(*ball, outcome, pad);
        }
        feel.OnFragments(fragments);
    };
    answerEverything();  // the first answers may size what the pools hold
    scene.runtime().Step(kFrame);
    long long feelAllocations = 0;
    for (auto _ : state) {
        const long long before = Counting::Allocations();
        answerEverything();
        feelAllocations += Counting::Allocations() - before;
        state.PauseTiming();
        scene.runtime().Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_answer_round"] =
        static_cast<double>(feelAllocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FeelEffects)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_LevelSetup(benchmark::State& state) {
    const AssetsWithPads assets(static_cast<int>(state.range(0)));
    PlayedScene scene(assets.path());
    LevelSetup& setup = *scene.session().scene()->Resolve<LevelSetup>();
    for (auto _ : state) {
        setup.Do();
        state.PauseTiming();
        scene.runtime().Step(kFrame);  // the previous level's objects go after the frame
        state.ResumeTiming();
    }
    state.counters["pads"] = static_cast<double>(scene.world().helixPoll()->pads().size());
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMicrosecond)->Arg(20)->Arg(100)->Arg(500);

/// The ringfall program built beside this benchmark.
fs::path Program() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "ringfall";
}

/// Seconds from exec to exit of the empty engine, for the game scene's ratio in the same run.
double emptyEngineStart = 0;

// From exec to exit of the program, which ends right after its first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool game = state.range(0) != 0;
    const fs::path data = fs::temp_directory_path() / ("ringfall-bench-start-" + std::to_string(::getpid()));
    const std::string command = "\"" + Program().string() + "\" --headless --frames 1 --data-dir \"" + data.string() +
                                "\"" + (game ? " --scene Game" : "") + " >/dev/null 2>&1";
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
        spent += Clock::now() - start;
    }
    fs::remove_all(data);
    const double seconds = std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
    if (!game) {
        emptyEngineStart = seconds;
    } else if (emptyEngineStart > 0) {
        state.counters["ratio"] = seconds / emptyEngineStart;
    }
    state.SetLabel(game ? "--scene Game" : "empty engine");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(0)->Arg(1)->Iterations(20);

/// An offscreen 720x1280 window without vsync (null when there is no GL at all).
Main::App::Details::AppHostSettings OffscreenSettings() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Main::App::Details::AppHostSettings settings;
    settings.display.window.width = 720;
    settings.display.window.height = 1280;
    settings.display.window.hidden = true;
    settings.display.window.vsync = false;
    settings.assetRoot = Assets();
    settings.firstScene = 1;
    return settings;
}

/// Seconds of one clear-and-swap frame, measured first for the full frame's ratio.
double clearAndSwapSeconds = 0;

/// Seconds per `Step` over the benchmark's iterations, each frame waited for until the GL has
/// drawn it (the software rasteriser works on after the swap returns).
template <class Step>
double TimeFrames(benchmark::State& state, Step step) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        step();
        glFinish();
        spent += Clock::now() - start;
    }
    return std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
}

// The same window and engine with a scene of only a camera: the frame clears its background
// and swaps.
void BM_ClearAndSwapFrame(benchmark::State& state) {
    auto settings = OffscreenSettings();
    Engine::Runtime runtime;
    Engine::GameWindow window(runtime, settings.display);
    if (window.headless()) {
        state.SkipWithError("no GL context for an offscreen window");
        return;
    }
    Engine::GameObject& camera = runtime.scene().CreateGameObject("Camera");
    camera.tag_set(Engine::Camera::kMainCameraTag);
    camera.AddComponent<Engine::Camera>();
    runtime.RunFrames(10, kFrame);
    clearAndSwapSeconds = TimeFrames(state, [&runtime] { runtime.Step(kFrame); });
}
BENCHMARK(BM_ClearAndSwapFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The application's game scene drawn: tower, ball, trail, fragments and texts as they come, the HUD.
void BM_FullFrameOffscreen(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("ringfall-bench-gl-" + std::to_string(::getpid()));
    Engine::AudioSystem::UseSilence();
    Engine::Random::InitState(1);
    auto settings = OffscreenSettings();
    settings.dataDir = data;
    double seconds = 0;
    {
        Main::App::Details::AppHost host(std::move(settings));
        if (host.window().headless()) {
            state.SkipWithError("no GL context for an offscreen window");
            return;
        }
        Engine::SyntheticInput synthetic;
        host.window().input().AddSource(synthetic);
        Engine::GameObject& pilot = host.runtime().scene().CreateGameObject("Autopilot");
        host.runtime().scene().DontDestroyOnLoad(pilot);
        pilot.AddComponent<Autopilot>(synthetic);
        host.Start();
        host.runtime().RunFrames(60, kFrame);
        seconds = TimeFrames(state, [&host] { host.runtime().Step(kFrame); });
        host.window().input().RemoveSource(synthetic);
    }
    fs::remove_all(data);
    if (clearAndSwapSeconds > 0) state.counters["ratio"] = seconds / clearAndSwapSeconds;
}
BENCHMARK(BM_FullFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace

