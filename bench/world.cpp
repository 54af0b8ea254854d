// Cost of the world registry: registering, finding and resetting 10,000 behaviours.
// Run: build/bench/bench_world --benchmark_counters_tabular=true ("per_op" is seconds per behaviour).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/world/details/WorldService.h"

namespace {

constexpr int kBehaviours = 10000;

class Entity : public Quor::World::BaseBehaviour {};

std::vector<Entity*> MakeEntities(Engine::Scene& scene) {
    std::vector<Entity*> entities;
    entities.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        entities.push_back(&scene.CreateGameObject("entity").AddComponent<Entity>());
    }
    return entities;
}

void PerBehaviour(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    state.counters["per_op"] =
        benchmark::Counter(kBehaviours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Register(benchmark::State& state) {
    Engine::Runtime runtime;
    const std::vector<Entity*> entities = MakeEntities(runtime.scene());
    for (auto _ : state) {
        state.PauseTiming();
        {
            Quor::World::Details::WorldService world;
            state.ResumeTiming();
            for (Entity* entity : entities) {
                world.Register(entity);
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    PerBehaviour(state);
}
BENCHMARK(BM_Register)->Unit(benchmark::kMicrosecond);

void BM_Find(benchmark::State& state) {
    Engine::Runtime runtime;
    Quor::World::Details::WorldService world;
    const std::vector<Entity*> entities = MakeEntities(runtime.scene());
    std::vector<Quor::World::Guid> ids;
    for (Entity* entity : entities) {
        world.Register(entity);
        ids.push_back(entity->uid());
    }
    for (auto _ : state) {
        for (const auto& id : ids) {
            benchmark::DoNotOptimize(world.Find(id));
        }
    }
    PerBehaviour(state);
}
BENCHMARK(BM_Find)->Unit(benchmark::kMicrosecond);

// Reset itself: destroying the objects is the engine's work at the end of the frame, outside
// the timing.
void BM_Reset(benchmark::State& state) {
    Engine::Runtime runtime;
    Quor::World::Details::WorldService world;
    for (auto _ : state) {
        state.PauseTiming();
        for (Entity* entity : MakeEntities(runtime.scene())) {
            world.Register(entity);
        }
        state.ResumeTiming();
        world.Reset();
        state.PauseTiming();
        runtime.Step();
        state.ResumeTiming();
    }
    PerBehaviour(state);
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMicrosecond);

}  // namespace
