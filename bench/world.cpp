// Cost of the world registry: registering, finding and resetting 10,000 behaviours; and a whole
// level reset of a few hundred pads with bodies, colliders and routines, engine work included.
// Run: build/bench/bench_world --benchmark_counters_tabular=true ("per_op" is seconds per behaviour).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/routines/Routine.h"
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

Engine::Routine Idle() {
    for (;;) {
        co_await Engine::NextFrame{};
    }
}

// A level's pads under one tower: each a kinematic body with two pieces and a routine of its own.
// The reset and the frame that destroys them are timed; the cost per pad should stay flat.
void BM_LevelReset(benchmark::State& state) {
    const int pads = static_cast<int>(state.range(0));
    Engine::Runtime runtime;
    Engine::PhysicsSystem::Of(runtime);
    runtime.time().fixedDeltaTime_set(1000.0f);  // the frames time destruction, not simulation
    Quor::World::Details::WorldService world;
    Engine::Scene& scene = runtime.scene();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Transform& tower = scene.CreateGameObject("Tower").transform();
        for (int i = 0; i < pads; ++i) {
            auto& pad = scene.CreateGameObject("Pad", &tower);
            pad.transform().localPosition_set({0.0f, -3.0f * static_cast<float>(i), 0.0f});
            pad.AddComponent<Engine::RigidBody>().isKinematic_set(true);
            for (const float x : {-1.5f, 1.5f}) {
                auto& piece = scene.CreateGameObject("Piece", &pad.transform());
                piece.transform().localPosition_set({x, 0.0f, 0.0f});
                piece.AddComponent<Engine::BoxCollider>();
            }
            auto& entity = pad.AddComponent<Entity>();
            entity.StartRoutine(Idle());
            world.Register(&entity);
        }
        runtime.Step();
        state.ResumeTiming();
        world.Reset();
        runtime.Step();
        state.PauseTiming();
        scene.DestroyImmediate(tower.gameObject());
        state.ResumeTiming();
    }
    state.SetComplexityN(pads);
    state.counters["per_op"] =
        benchmark::Counter(pads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelReset)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
