// Cost of one physics step of a tower world through the engine (nodes, components, kinematic
// sync, trigger filtering, contact reports) beside a bare Bullet world holding the same bodies.
// The tower: 20 rings of 12 convex pieces plus one pass volume each, turned about the vertical
// axis every step, and one ball resting on the top ring.
//
//   build/bench/bench_physics --benchmark_counters_tabular=true
//
// BM_Overhead runs both worlds side by side and reports ratio = engine / bare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/BareBulletTower.h"
#include "engine/core/Runtime.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RingSegmentHull.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds the same tower twice, once from engine objects and once directly in Bullet, and times one
// step of each. Both take their geometry from PiecePoints() and share the constants here, so a
// change to the tower reaches both sides. Each Step() first turns the rings and then simulates,
// and Settle() runs on a tower before its timing starts. Two benchmarks time one side alone; the
// third alternates them and reports the ratio.
constexpr int kRings = 20;
constexpr int kPieces = 12;
constexpr float kRingSpacing = 4.0f;   // metres between rings
constexpr float kStep = 1.0f / 60.0f;  // seconds
constexpr float kTurn = 2.0f;          // degrees per step
// 360 / 13 is about 27.7 degrees; the thirteenth slot is the gap, which the pass volume fills.
constexpr float kPieceDegrees = 360.0f / (kPieces + 1);  // twelve pieces and the gap

// Slot 0 starts at 0 degrees and slot 12 ends at 360, so neighbouring slots share an edge and the
// ring closes.
std::vector<glm::vec3> PiecePoints(int slot) {
    return Engine::RingSegmentHull(1.0f, 3.0f, 0.5f, kPieceDegrees * slot, kPieceDegrees * (slot + 1));
}

/// The tower as scene objects on a running engine.
class EngineTower {
public:
    // physics_ is a reference obtained from runtime_, so runtime_ has to stay declared before it.
    EngineTower() : physics_(Engine::PhysicsSystem::Of(runtime_)) {
        physics_.world().gravity_set({0.0f, -30.0f, 0.0f});
        auto& scene = runtime_.scene();
        holder_ = &scene.CreateGameObject("Tower").transform();
        for (int r = 0; r < kRings; ++r) {
            auto& ring = scene.CreateGameObject("Ring", holder_);
            // Rings go down from 0 in steps of 4, the last of the 20 at -76.
            ring.transform().localPosition_set({0.0f, -kRingSpacing * r, 0.0f});
            // The body sits on the ring, while the pieces below carry only colliders.
            ring.AddComponent<Engine::RigidBody>().isKinematic_set(true);
            // The bound is inclusive: slots 0 to 11 are solid pieces and slot 12 is the trigger.
            for (int slot = 0; slot <= kPieces; ++slot) {
                auto& piece = scene.CreateGameObject(slot == kPieces ? "PassZone" : "Piece", &ring.transform());
                auto& hull = piece.AddComponent<Engine::ConvexCollider>();
                hull.points_set(PiecePoints(slot));
                hull.isTrigger_set(slot == kPieces);
            }
        }
        auto& ball = scene.CreateGameObject("Ball");
        ball.transform().position_set({2.0f, 1.0f, 0.0f});
        ball.AddComponent<Engine::RigidBody>();
        ball.AddComponent<Engine::SphereCollider>().radius_set(0.3f);
    }

    // The turn comes first so that the simulation sees the new pose, and contacts are reported
    // after the step that finds them. Calling the physics system directly leaves the rest of the
    // runtime's frame out of the measurement.
    void Step() {
        holder_->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), kTurn, Engine::Space::World);
        physics_.Simulate(kStep);
        physics_.ReportContacts();
    }

private:
    Engine::Runtime runtime_;
    Engine::PhysicsSystem& physics_;
    Engine::Transform* holder_ = nullptr;
};

/// The same bodies straight in Bullet: one kinematic compound per ring, moved by its motion state.
class BareTower {
public:
    BareTower() : bullet_(30.0f) {
        std::vector<std::vector<glm::vec3>> hulls;
        for (int slot = 0; slot <= kPieces; ++slot) {
            hulls.push_back(PiecePoints(slot));
        }
        for (int r = 0; r < kRings; ++r) {
            bullet_.AddRing(hulls, -kRingSpacing * r);
        }
        bullet_.AddBall({2.0f, 1.0f, 0.0f}, 0.3f);
    }
    void Step() { bullet_.Step(kTurn, kStep); }

private:
    BareBulletTower bullet_;
};

/// Lets the ball land and settle before measuring.
template <class Tower>
void Settle(Tower& tower) {
    // 120 steps are 2 seconds. A fall of 1 metre at 30 m/s² takes about 0.26 s, so there is ample
    // time left for the bounce and contacts to calm down.
    for (int i = 0; i < 120; ++i) {
        tower.Step();
    }
}

// The library may call this function several times with different iteration counts; each call
// builds and settles its own tower.
void BM_EngineStep(benchmark::State& state) {
    EngineTower tower;
    Settle(tower);
    for (auto _ : state) {
        tower.Step();
    }
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    BareTower tower;
    Settle(tower);
    for (auto _ : state) {
        tower.Step();
    }
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// Stepping both worlds in turn within one loop lets a slow moment of the machine fall on both
// sides, which keeps the ratio steadier than comparing separate runs. The library's own time here
// is the sum of the two steps.
void BM_Overhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    EngineTower engine;
    BareTower bare;
    Settle(engine);
    Settle(bare);
    Clock::duration engineTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        engine.Step();
        const auto middle = Clock::now();
        bare.Step();
        const auto end = Clock::now();
        engineTime += middle - start;
        bareTime += end - middle;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(engineTime).count() / steps;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    // Ratio of the total times, not an average of ratios per step: 300 us against 200 us gives
    // 1.5.
    state.counters["ratio"] = std::chrono::duration<double>(engineTime).count() /
                              std::chrono::duration<double>(bareTime).count();
}
BENCHMARK(BM_Overhead)->Unit(benchmark::kMicrosecond);

}  // namespace
