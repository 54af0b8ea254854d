// Frame loop cost: 1,000 behaviours (each with physics-step, frame and post-frame callbacks)
// run through frames on the fed clock; reports the time per frame and the heap allocations per
// steady-state frame (the goal is none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "bench/support/CountingAllocator.h"

namespace {


class Worker : public Engine::Behaviour {
public:
    float sum = 0.0f;

protected:
    void FixedUpdate() override { sum += 1.0f; }
    void Update() override { sum += time().deltaTime(); }
    void LateUpdate() override { transform().localPosition_set({sum, 0.0f, 0.0f}); }
};

Engine::Routine Ticking(float& counter) {
    for (;;) {
        counter += 1.0f;
        co_await Engine::NextFrame{};
        co_await Engine::WaitSeconds{0.0f};
    }
}

void Populate(Engine::Runtime& runtime, int count, bool withRoutines) {
    for (int i = 0; i < count; ++i) {
        Worker& worker = runtime.scene().CreateGameObject("worker").AddComponent<Worker>();
        if (withRoutines) {
            worker.StartRoutine(Ticking(worker.sum));
            runtime.tweens().RotateLocal(worker.transform(), {0, 360, 0}, 2.0f, {.pingPong = true, .loops = -1});
        }
    }
    runtime.RunFrames(10);  // past creation and first-frame work: steady state from here
}

void Run(benchmark::State& state, bool withRoutines) {
    Engine::Runtime runtime(Engine::RuntimeOptions{std::filesystem::temp_directory_path()});  // settings unused
    Populate(runtime, static_cast<int>(state.range(0)), withRoutines);
    const long long before = Counting::Allocations();
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
    const long long allocated = Counting::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["behaviours"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameLoop_Behaviours(benchmark::State& state) { Run(state, false); }
void BM_FrameLoop_BehavioursRoutinesTweens(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_FrameLoop_Behaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop_BehavioursRoutinesTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

