// Frame time of the GL renderer at 720 x 1280 offscreen, the scene with 4x MSAA: a 20-pad tower scene
// (ring pieces, pole, ball, trail, a burst of particles), the worst-case game frame (the tower,
// 300 fading pad fragments, two particle bursts, HUD text and floating scores) and a frame that
// only clears and swaps. `ratio` is a frame's cost over clear-and-swap measured in the same run.
//   build/bench/bench_render --benchmark_counters_tabular=true
//   LP_NUM_THREADS=2 build/bench/bench_render ...   (Mesa's software renderer on two cores)
//   RINGFALL_BENCH_AA=off|2x|4x|auto build/bench/bench_render ...   another anti-aliasing
//   RINGFALL_BENCH_SHOT=DIR build/bench/bench_render ...   also saves each scene's last frame as
//   DIR/tower.png and DIR/game_capN.png, to look at what was timed
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "engine/random/Pcg32.h"
#include "engine/render/FadeOut.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/TextDrawer.h"

namespace {

using namespace Engine;

constexpr int kPads = 20;
constexpr int kPieces = 12;
// Ring facets of the pads and the pole, degrees: round enough at this size.
constexpr float kFacetAngle = 10.0f;

struct Offscreen {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string failure;

    static Offscreen& Get() {
        static Offscreen context = [] {
            Offscreen made;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            try {
                WindowSettings settings;
                settings.width = 720;
                settings.height = 1280;
                settings.hidden = true;
                settings.vsync = false;
                made.window = std::make_unique<SdlWindow>(settings);
                const char* antiAliasing = std::getenv("RINGFALL_BENCH_AA");
                made.renderer =
                    std::make_unique<GlRenderer>(AntiAliasing::Parse(antiAliasing != nullptr ? antiAliasing : "4x"));
            } catch (const std::exception& error) {
                made.failure = error.what();
            }
            return made;
        }();
        return context;
    }
};

void BuildTower(Scene& scene) {
    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.tag_set(Camera::kMainCameraTag);
    cameraObject.transform().position_set({0.0f, 4.6f, -10.5f});
    cameraObject.transform().rotation_set(glm::angleAxis(glm::radians(24.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    cameraObject.AddComponent<Camera>().background_set({Color(0.98f, 0.78f, 0.62f), Color(0.55f, 0.42f, 0.72f)});
    scene.CreateGameObject("Sun").AddComponent<Light>();
    const auto safe = Material::Lit(Color(0.4f, 0.7f, 0.95f));
    const auto death = Material::Lit(Color(0.15f, 0.12f, 0.2f));
    for (int p = 0; p < kPads; ++p) {
        auto& pad = scene.CreateGameObject("Pad");
        pad.transform().position_set({0.0f, -3.0f * static_cast<float>(p), 0.0f});
        pad.transform().localEulerAngles_set({0.0f, 37.0f * static_cast<float>(p), 0.0f});
        for (int piece = 2; piece < kPieces; ++piece) {
            auto mesh = Meshes::RingSegment({.innerRadius = 0.8f, .outerRadius = 2.4f, .startAngle = 30.0f * piece,
                                             .spanAngle = 30.0f, .thickness = 0.35f, .facetAngle = kFacetAngle});
            scene.CreateGameObject("Piece", &pad.transform()).AddComponent<MeshRenderer>(mesh, piece == 5 ? death : safe);
        }
    }
    scene.CreateGameObject("Pole").AddComponent<MeshRenderer>(
        Meshes::RingSegment({.innerRadius = 0.0f, .outerRadius = 0.6f, .spanAngle = 360.0f, .thickness = 63.0f,
                             .facetAngle = kFacetAngle}),
        Material::Lit(Color::White()));
    auto& ball = scene.CreateGameObject("Ball");
    ball.transform().position_set({0.0f, 1.0f, -1.6f});
    ball.AddComponent<MeshRenderer>(Meshes::Sphere(0.25f, 16, 12), Material::Lit(Color(1.0f, 0.35f, 0.25f)));
    ball.AddComponent<TrailRenderer>();
    auto& sparks = scene.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    sparks.settings().bursts = {{0.0f, 40}};
    sparks.settings().looping = true;
    sparks.settings().startLifetime = {5.0f, 5.0f};
}

// Milliseconds of a clear-and-swap frame in this run (measured first), for `ratio`.
double clearMilliseconds = 0.0;

// Times the loop and reports milliseconds over clear-and-swap as `ratio`.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
                      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (clearMilliseconds > 0.0) {
        state.counters["ratio"] = ms / clearMilliseconds;
    }
}

// Frames drawn before a picture is saved, the same in every run so pictures compare.
constexpr int kShotFrames = 30;

// With RINGFALL_BENCH_SHOT set, `drawShot()` draws a frame of a fresh scene after kShotFrames
// frames; it is saved under `name`.
template <class DrawShot>
void SaveShot(const std::string& name, GlRenderer& renderer, DrawShot drawShot) {
    const char* folder = std::getenv("RINGFALL_BENCH_SHOT");
    if (folder == nullptr) {
        return;
    }
    drawShot();
    renderer.ReadPixels().SavePng(std::string(folder) + "/" + name + ".png");
}

int Triangles(const RenderFrame& frame) {
    int triangles = 0;
    for (const DrawItem& item : frame.items) {
        triangles += item.mesh != nullptr ? item.mesh->triangleCount() : 0;
    }
    return triangles;
}

void BM_ClearAndSwap(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no GL context: " + gl.failure).c_str());
        return;
    }
    RenderFrame frame;
    frame.camera.pixelWidth = 720;
    frame.camera.pixelHeight = 1280;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gl.renderer->RenderBackgroundOnly(frame);
        gl.window->SwapBuffers();
        gl.renderer->WaitIdle();
    }
    clearMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
                        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TowerFrame(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no GL context: " + gl.failure).c_str());
        return;
    }
    Runtime runtime;
    BuildTower(runtime.scene());
    runtime.Step();
    float y = 1.0f;
    int items = 0;
    TimeFrames(state, [&] {
        // The ball moves so the trail is rebuilt each frame, as in play.
        y = y > 2.0f ? 0.5f : y + 0.05f;
        runtime.scene().Find("Ball")->transform().position_set({0.0f, y, -1.6f});
        runtime.Step();
        items = SceneRenderer::Render(runtime.scene(), *gl.renderer);
        gl.window->SwapBuffers();
        gl.renderer->WaitIdle();
    });
    state.counters["draw_items"] = items;
    state.counters["draw_calls"] = gl.renderer->drawCallCount();
    SaveShot("tower", *gl.renderer, [&] {
        Runtime fresh;
        BuildTower(fresh.scene());
        fresh.RunFrames(kShotFrames);
        SceneRenderer::Render(fresh.scene(), *gl.renderer);
    });
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The busiest moment of play: pads breaking one after another keep `kFragments` shards in the
// air (fewer when the budget caps them), two bursts of sparks, the trail, the HUD and a column
// of floating scores fading as they rise.
constexpr int kFragments = 300;
constexpr float kFrameSeconds = 1.0f / 60.0f;

class GameFrame {
public:
    explicit GameFrame(int fragmentCap) : random_(7) {
        BuildTower(runtime_.scene());
        if (fragmentCap > 0) {
            budget_ = std::make_shared<FadeBudget>(fragmentCap);
        }
        for (const char* name : {"BurstA", "BurstB"}) {
            auto& burst = runtime_.scene().CreateGameObject(name);
            burst.transform().position_set({name[5] == 'A' ? -1.0f : 1.2f, 0.2f, -1.8f});
            auto& sparks = burst.AddComponent<ParticleSystem>();
            sparks.settings().bursts = {{0.0f, 60}};
            sparks.settings().looping = true;
            sparks.settings().duration = 1.0f;
            sparks.material_set(Material::Unlit(Color(1.0f, 0.8f, 0.3f)));
            sparks.material()->blend_set(BlendMode::Additive);
        }
        safe_ = Material::Lit(Color(0.4f, 0.7f, 0.95f));
        death_ = Material::Lit(Color(0.15f, 0.12f, 0.2f));
        // Spread the ages over a life, as a steady stream of breaking pads leaves them.
        for (int i = 0; i < kFragments; ++i) {
            Spawn(static_cast<float>(kFragments - 1 - i) / kFragments * settings_.lifetime);
        }
        // A second of play first, so a cap has retired the surplus and the numbers are steady.
        for (int i = 0; i < 60; ++i) {
            Simulate();
        }
    }

    int Frame(GlRenderer& renderer) {
        Simulate();
        RenderFrame frame = SceneRenderer::Collect(runtime_.scene());
        frame.camera.pixelWidth = 720;
        frame.camera.pixelHeight = 1280;
        BuildHud();
        frame.overlays.push_back(&hud_);
        renderer.Render(frame);
        triangles_ = Triangles(frame);
        return static_cast<int>(frame.items.size());
    }

    int liveFragments() const { return static_cast<int>(fragments_.size()); }
    int triangles() const { return triangles_; }

private:
    float Uniform(float low, float high) {
        return low + (high - low) * static_cast<float>(random_.NextUInt()) / 4294967296.0f;
    }

    void Simulate() {
        y_ = y_ > 2.0f ? 0.5f : y_ + 0.05f;
        runtime_.scene().Find("Ball")->transform().position_set({0.0f, y_, -1.6f});
        std::erase_if(fragments_, [](const WeakRef<GameObject>& f) { return f.get() == nullptr; });
        // One pad breaks every so often: spawned at the rate that keeps kFragments alive uncapped.
        spawnCarry_ += kFragments * kFrameSeconds / settings_.lifetime;
        for (; spawnCarry_ >= 1.0f; spawnCarry_ -= 1.0f) {
            Spawn(0.0f);
        }
        runtime_.Step(kFrameSeconds);
    }

    void Spawn(float age) {
        auto& shard = runtime_.scene().CreateGameObject("Fragment");
        shard.transform().position_set({Uniform(-3.0f, 3.0f), Uniform(-2.5f, 2.0f), Uniform(-4.5f, 1.0f)});
        shard.transform().localEulerAngles_set({Uniform(0.0f, 360.0f), Uniform(0.0f, 360.0f), Uniform(0.0f, 360.0f)});
        const bool deadly = random_.Bounded(6) == 0;
        shard.AddComponent<MeshRenderer>(shardMesh_, deadly ? death_ : safe_);
        auto& fade = shard.AddComponent<FadeOut>(settings_, budget_);
        fade.Advance(age);
        fragments_.emplace_back(shard);
    }

    void BuildHud() {
        hud_.Clear();
        GlyphAtlas& atlas = GlyphAtlas::Default();
        TextStyle2D score;
        score.fontSize = 96;
        score.outlineWidth = 3.0f;
        TextDrawer::Draw(hud_, atlas, "12840", {{0, 60}, {720, 120}}, score);
        TextStyle2D level;
        level.fontSize = 32;
        level.outlineWidth = 2.0f;
        TextDrawer::Draw(hud_, atlas, "LEVEL 14", {{0, 180}, {720, 40}}, level);
        hud_.AddRect(nullptr, {160, 240}, {560, 262}, {0, 0}, {1, 1}, DrawList2D::PackColor({0, 0, 0, 0.4f}));
        hud_.AddRect(nullptr, {160, 240}, {420, 262}, {0, 0}, {1, 1}, DrawList2D::PackColor({1, 0.6f, 0.2f, 1}));
        phase_ = phase_ + kFrameSeconds > 1.0f ? 0.0f : phase_ + kFrameSeconds;
        for (int i = 0; i < 6; ++i) {
            const float t = std::fmod(phase_ + static_cast<float>(i) / 6.0f, 1.0f);
            TextStyle2D floating;
            floating.fontSize = 56;
            floating.outlineWidth = 3.0f;
            floating.color = {1.0f, 1.0f, 1.0f, 1.0f - t};
            floating.outlineColor = {0.1f, 0.1f, 0.3f, 1.0f};
            const glm::vec2 at(200.0f + 60.0f * static_cast<float>(i), 700.0f - 300.0f * t);
            TextDrawer::Draw(hud_, atlas, "+" + std::to_string(14 * (i + 1)), {at, {160, 70}}, floating);
        }
    }

    Runtime runtime_;
    Pcg32 random_;
    // Opaque for half their life, then fading and shrinking, gone below alpha 0.25.
    FadeSettings settings_;
    std::shared_ptr<FadeBudget> budget_;
    std::shared_ptr<Mesh> shardMesh_ = Meshes::RingSegment(
        {.innerRadius = 1.25f, .outerRadius = 2.55f, .spanAngle = 30.0f, .thickness = 0.5f, .facetAngle = 30.0f});
    std::shared_ptr<Material> safe_;
    std::shared_ptr<Material> death_;
    std::vector<WeakRef<GameObject>> fragments_;
    DrawList2D hud_;
    float spawnCarry_ = 0.0f;
    float phase_ = 0.0f;
    float y_ = 1.0f;
    int triangles_ = 0;
};

void BM_GameFrame(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no GL context: " + gl.failure).c_str());
        return;
    }
    GameFrame game(static_cast<int>(state.range(0)));
    int items = 0;
    TimeFrames(state, [&] {
        items = game.Frame(*gl.renderer);
        gl.window->SwapBuffers();
        gl.renderer->WaitIdle();
    });
    state.counters["draw_items"] = items;
    state.counters["triangles"] = game.triangles();
    state.counters["draw_calls"] = gl.renderer->drawCallCount();
    state.counters["fragments"] = game.liveFragments();
    SaveShot("game_cap" + std::to_string(state.range(0)), *gl.renderer, [&] {
        GameFrame fresh(static_cast<int>(state.range(0)));
        for (int i = 0; i < kShotFrames; ++i) {
            fresh.Frame(*gl.renderer);
        }
    });
}
// Argument: the fragment cap (0: none; 60 is what keeps the frame within 3x of clear-and-swap).
BENCHMARK(BM_GameFrame)->ArgName("cap")->Arg(0)->Arg(100)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
