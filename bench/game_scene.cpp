// The whole game, each figure beside its goal:
//   BM_GameFrame          a game frame played by the autopilot (rules, tower, ball, effects, texts,
//                         physics; null renderer) beside a bare Bullet step of the same bodies:
//                         `ratio` at most 1.3; heap allocations of frames that create no entity
//                         (goal: none) and of frames that spawn fragments and texts (reported)
//   BM_FeelEffects        heap allocations of the game feel's answers to every outcome once its
//                         pools are warm (goal: none)
//   BM_LevelSetup/N       world reset, tower of N pads (stepPerLevel 20, 100, 500), ball, camera:
//                         under 1 ms at 20, growing linearly
//   BM_StartToFirstFrame  `ringfall --headless --frames 1` and the game scene's first frame
//                         (`--headless --scene Game --frames 1`) from exec to exit: under 150 ms
//   BM_FullFrameOffscreen the application's game frame at 720x1280 offscreen (tower, ball, trail,
//                         fragments, HUD), `ratio` to BM_ClearAndSwapFrame at most 3
//
//   build/bench/bench_game_scene --benchmark_counters_tabular=true   (from the repository root)
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <epoxy/gl.h>

#include <glm/gtc/quaternion.hpp>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <memory>
#include <new>
#include <vector>

#include "app/details/AppHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/window/GameWindow.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/random/Random.h"
#include "game/details/Autopilot.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "framework/resource/IResourceService.h"
#include "game/details/LevelSetup.h"
#include "game/details/feel/GameFeel.h"
#include "tests/support/game/GameSession.h"

namespace {

std::atomic<long long> allocations{0};
constexpr float kFrame = 1.0f / 60.0f;
namespace fs = std::filesystem;
using namespace Main::Game::Details;

fs::path Assets() {
    for (fs::path dir = fs::current_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets/Settings/GameConfig.json")) return dir / "assets";
    }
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

/// The bodies of the scene's tower and ball, straight in Bullet: one kinematic compound of hulls
/// per pad, turned every step like the tower's holder, and a dynamic sphere.
class BareTower {
public:
    explicit BareTower(GameWorld& world)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(btVector3(0.0f, -world.config().ball.fallingForce, 0.0f));
        for (const auto& padRef : world.helixPoll->pads()) {
            const HelixPad* pad = padRef.get();
            auto compound = std::make_unique<btCompoundShape>();
            for (const auto* hull : pad->gameObject().GetComponentsInChildren<Engine::ConvexCollider>()) {
                auto shape = std::make_unique<btConvexHullShape>();
                const glm::mat4 toPad = pad->transform().worldToLocalMatrix() * hull->transform().localToWorldMatrix();
                for (const glm::vec3& p : hull->points()) {
                    const glm::vec3 q = glm::vec3(toPad * glm::vec4(p, 1.0f));
                    shape->addPoint(btVector3(q.x, q.y, q.z), false);
                }
                shape->recalcLocalAabb();
                compound->addChildShape(btTransform::getIdentity(), shape.get());
                hulls_.push_back(std::move(shape));
            }
            const glm::vec3 at = pad->transform().position();
            const glm::quat turn = pad->transform().rotation();
            auto state = std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), btVector3(at.x, at.y, at.z)));
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, state.get(), compound.get()));
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get());
            heights_.push_back(at.y);
            compounds_.push_back(std::move(compound));
            states_.push_back(std::move(state));
            bodies_.push_back(std::move(body));
        }
        const glm::vec3 ball = world.ball->position();
        btVector3 inertia;
        ballShape_.calculateLocalInertia(1.0f, inertia);
        ball_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &ballShape_, inertia));
        ball_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(ball.x, ball.y, ball.z)));
        world_.addRigidBody(ball_.get());
    }
    ~BareTower() {
        world_.removeRigidBody(ball_.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    void Step() {
        angle_ += btRadians(2.0f);
        const btQuaternion turn(btVector3(0.0f, 1.0f, 0.0f), angle_);
        for (std::size_t i = 0; i < states_.size(); ++i) {
            states_[i]->setWorldTransform(btTransform(turn, btVector3(0.0f, heights_[i], 0.0f)));
        }
        world_.stepSimulation(kFrame, 0, kFrame);
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btConvexHullShape>> hulls_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<float> heights_;
    btSphereShape ballShape_{0.45f};
    std::unique_ptr<btRigidBody> ball_;
    btScalar angle_ = 0.0f;
};

void BM_GameFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    PlayedScene scene;
    BareTower bare(scene.world());
    Clock::duration gameTime{};
    Clock::duration bareTime{};
    long long quietFrames = 0;
    long long quietAllocations = 0;
    long long busyFrames = 0;
    long long busyAllocations = 0;
    for (auto _ : state) {
        const std::size_t objects = scene.runtime().scene().objectCount();
        const long long before = allocations.load();
        const auto start = Clock::now();
        scene.runtime().Step(kFrame);
        const auto middle = Clock::now();
        const long long allocated = allocations.load() - before;
        bare.Step();
        const auto end = Clock::now();
        gameTime += middle - start;
        bareTime += end - middle;
        // A frame that made no entity leaves no more objects than it found.
        if (scene.runtime().scene().objectCount() <= objects) {
            ++quietFrames;
            quietAllocations += allocated;
        } else {
            ++busyFrames;
            busyAllocations += allocated;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["game_us"] = std::chrono::duration<double, std::micro>(gameTime).count() / frames;
    state.counters["bare_bullet_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / frames;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["busy_frames"] = static_cast<double>(busyFrames);
    state.counters["allocs_per_busy_frame"] =
        busyFrames > 0 ? static_cast<double>(busyAllocations) / static_cast<double>(busyFrames) : 0.0;
    state.counters["ratio"] = std::chrono::duration<double>(gameTime).count() /
                              std::chrono::duration<double>(bareTime).count();
    state.counters["level"] = scene.world().level;
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FeelEffects(benchmark::State& state) {
    using Outcome = GameEvents::Outcome;
    PlayedScene scene;
    GameFeel& feel = *scene.runtime().scene().FindObjectOfType<GameFeel>();
    std::shared_ptr<Engine::Template> shards;
    scene.session().scene()->Resolve<Quor::Resource::IResourceService>()->TryLoadPrefab("Prefabs/HelixPieces/Safe30", shards);
    Engine::GameObject& fragments = scene.runtime().scene().Instantiate(*shards);
    // Every outcome's answer, on the pad lowest in the tower (the autopilot plays on meanwhile).
    auto answerEverything = [&] {
        Ball* ball = scene.world().ball.get();
        HelixPad* pad = scene.world().helixPoll->pads().empty() ? nullptr : scene.world().helixPoll->pads().back().get();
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
        const long long before = allocations.load();
        answerEverything();
        feelAllocations += allocations.load() - before;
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
    state.counters["pads"] = static_cast<double>(scene.world().helixPoll->pads().size());
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMicrosecond)->Arg(20)->Arg(100)->Arg(500);

/// The ringfall program built beside this benchmark.
fs::path Program() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "ringfall";
}

// From exec to exit of the program, which ends right after its first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    const bool game = state.range(0) != 0;
    const fs::path data = fs::temp_directory_path() / ("ringfall-bench-start-" + std::to_string(::getpid()));
    const std::string command = "\"" + Program().string() + "\" --headless --frames 1 --data-dir \"" + data.string() +
                                "\"" + (game ? " --scene Game" : "") + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
    fs::remove_all(data);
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

// Counting allocator: every heap allocation of the process goes through here. GCC cannot see
// that these new and delete are a pair, hence the pragma.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
