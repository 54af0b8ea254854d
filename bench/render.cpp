// Frame time of the GL renderer at 720 x 1280 offscreen: a 20-pad tower scene (ring pieces,
// pole, ball, trail, a burst of particles) beside a frame that only clears and swaps.
//   build/bench/bench_render --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace Engine;

constexpr int kPads = 20;
constexpr int kPieces = 12;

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
                made.renderer = std::make_unique<GlRenderer>();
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
                                             .spanAngle = 30.0f, .thickness = 0.35f});
            scene.CreateGameObject("Piece", &pad.transform()).AddComponent<MeshRenderer>(mesh, piece == 5 ? death : safe);
        }
    }
    scene.CreateGameObject("Pole").AddComponent<MeshRenderer>(
        Meshes::RingSegment({.innerRadius = 0.0f, .outerRadius = 0.6f, .spanAngle = 360.0f, .thickness = 63.0f}),
        Material::Lit(Color::White()));
    auto& ball = scene.CreateGameObject("Ball");
    ball.transform().position_set({0.0f, 1.0f, -1.6f});
    ball.AddComponent<MeshRenderer>(Meshes::Sphere(0.25f, 32, 20), Material::Lit(Color(1.0f, 0.35f, 0.25f)));
    ball.AddComponent<TrailRenderer>();
    auto& sparks = scene.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    sparks.settings().bursts = {{0.0f, 40}};
    sparks.settings().looping = true;
    sparks.settings().startLifetime = {5.0f, 5.0f};
}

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
    for (auto _ : state) {
        // The ball moves so the trail is rebuilt each frame, as in play.
        y = y > 2.0f ? 0.5f : y + 0.05f;
        runtime.scene().Find("Ball")->transform().position_set({0.0f, y, -1.6f});
        runtime.Step();
        items = SceneRenderer::Render(runtime.scene(), *gl.renderer);
        gl.window->SwapBuffers();
        gl.renderer->WaitIdle();
    }
    state.counters["draw_items"] = items;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClearAndSwap(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no GL context: " + gl.failure).c_str());
        return;
    }
    RenderFrame frame;
    frame.camera.pixelWidth = 720;
    frame.camera.pixelHeight = 1280;
    for (auto _ : state) {
        gl.renderer->RenderBackgroundOnly(frame);
        gl.window->SwapBuffers();
        gl.renderer->WaitIdle();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
