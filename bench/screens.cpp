// CPU cost of the 2D layers each frame: laying out and drawing the HUD screen into a draw list,
// one label of text, and a debug GUI frame of the developer menu's controls (Hangul labels).
//   build/bench/bench_screens --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenMarkup.h"

namespace {

void BM_HudDrawList(benchmark::State& state) {
    Engine::Runtime runtime({std::filesystem::temp_directory_path() / "ringfall-bench-screens"});
    // The layout is found relative to this source file, not the working directory, so the source
    // tree must still be in place when the benchmark runs.
    auto markup = Engine::ScreenMarkup::Load(std::filesystem::path(__FILE__).parent_path() / "../assets/UI/HUD.xml");
    Engine::GameObject& root = Engine::ScreenBuilder::Build(runtime.scene(), *markup, {});
    Engine::Canvas& canvas = *root.GetComponent<Engine::Canvas>();
    // Set before the loop, so each pass lays out for the same 720 x 1280 screen.
    canvas.screenSize_set({720, 1280});
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    Engine::DrawList2D list;
    for (auto _ : state) {
        // The list outlives the pass, so it is emptied first; otherwise vertices would pile up and
        // later passes would do different work from the first.
        list.Clear();
        canvas.BuildDrawList(list, atlas);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // Clearing happens at the start of a pass, so the list still holds the last pass's vertices
    // here.
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_HudDrawList);

void BM_LabelText(benchmark::State& state) {
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    Engine::DrawList2D list;
    Engine::TextStyle2D style;
    style.fontSize = 48;
    style.outlineWidth = 2.0f;
    for (auto _ : state) {
        list.Clear();
        Engine::TextDrawer::Draw(list, atlas, "Fever: 42/100", {{0, 0}, {400, 60}}, style);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_LabelText);

void BM_DebugGuiFrame(benchmark::State& state) {
    // One gui serves all frames, so its construction is not timed and anything it keeps between
    // frames carries over.
    Engine::DebugGui gui;
    Engine::DebugGuiInput input;
    input.screenSize = {720, 1280};
    bool invincible = false;
    std::size_t vertices = 0;
    for (auto _ : state) {
        // The controls are declared again in every frame, between BeginFrame and EndFrame, and the
        // same input is fed each time.
        gui.BeginFrame(input);
        gui.scale_set({2.0f, 2.0f});
        gui.Label("16.7 ms (60 fps)");
        gui.BeginRow();
        gui.Button("턴 넘기기");
        gui.Button("턴 넘기기 x5");
        gui.EndRow();
        // Toggle takes the current state and returns the new one, so the caller owns the flag and
        // hands it back next frame.
        invincible = gui.Toggle(invincible, "무적");
        gui.Button("초기화");
        gui.Button("로그보기");
        gui.Button("닫기");
        // The count is copied to a variable outside the loop, so the counter below reports the
        // last frame.
        vertices = gui.EndFrame().vertices().size();
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_DebugGuiFrame);

}  // namespace
