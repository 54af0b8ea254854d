// Cost of one draw from each random source and of the common RandomUtil draws.
#include "engine/random/Pcg32.h"
#include "engine/random/Random.h"
#include "framework/utils/ArrayUtilRandom.h"
#include "framework/utils/ListExRandom.h"
#include "framework/utils/RandomUtil.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

using Quor::Utils::IRandom;
using Quor::Utils::RandomUtil;

// The generator is a local with the fixed seed 1, so each run draws the same sequence and the loop
// holds only the draw. DoNotOptimize marks the result as used; without it the compiler could drop
// the draw and time an empty loop.
void BM_Pcg32NextUInt(benchmark::State& state) {
    Engine::Pcg32 generator(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.NextUInt());
    }
}
BENCHMARK(BM_Pcg32NextUInt);

void BM_EngineRandomValue(benchmark::State& state) {
    // Range and value are static calls on shared state, so seeding here, before the timed loop,
    // keeps the draws independent of what an earlier benchmark took from it.
    Engine::Random::InitState(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Random::value());
    }
}
BENCHMARK(BM_EngineRandomValue);

void BM_EngineRandomIntRange(benchmark::State& state) {
    Engine::Random::InitState(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Random::Range(0, 1000));
    }
}
BENCHMARK(BM_EngineRandomIntRange);

// The three sources through the interface, as callers use them.
void DrawFloats(benchmark::State& state, IRandom& rng) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rng.Next());
    }
}

// Taking the source as an IRandom reference puts the same interface call in the loop for all three
// sources, so their integer times can be compared with each other.
void DrawInts(benchmark::State& state, IRandom& rng) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rng.Next(0, 1000));
    }
}

// Standard() is evaluated once, as the argument, so fetching the source stays outside the timed
// loop.
void BM_StandardNext(benchmark::State& state) { DrawFloats(state, RandomUtil::Standard()); }
BENCHMARK(BM_StandardNext);

void BM_VBNext(benchmark::State& state) {
    // Built before DrawFloats starts its loop, so construction and seeding are not timed.
    RandomUtil::VB_RNG rng(1.0);
    DrawFloats(state, rng);
}
BENCHMARK(BM_VBNext);

void BM_MicrosoftNext(benchmark::State& state) {
    RandomUtil::MicrosoftRNG rng(1);
    DrawFloats(state, rng);
}
BENCHMARK(BM_MicrosoftNext);

void BM_StandardNextIntRange(benchmark::State& state) { DrawInts(state, RandomUtil::Standard()); }
BENCHMARK(BM_StandardNextIntRange);

void BM_VBNextIntRange(benchmark::State& state) {
    RandomUtil::VB_RNG rng(1.0);
    DrawInts(state, rng);
}
BENCHMARK(BM_VBNextIntRange);

void BM_MicrosoftNextIntRange(benchmark::State& state) {
    RandomUtil::MicrosoftRNG rng(1);
    DrawInts(state, rng);
}
BENCHMARK(BM_MicrosoftNextIntRange);

void BM_RangeFloat(benchmark::State& state) {
    IRandom& rng = RandomUtil::Standard();
    for (auto _ : state) {
        // The larger bound is passed first, and the range spans zero.
        benchmark::DoNotOptimize(RandomUtil::RangeFloat(rng, 10.0f, -10.0f));
    }
}
BENCHMARK(BM_RangeFloat);

void BM_OnUnitSphere(benchmark::State& state) {
    IRandom& rng = RandomUtil::Standard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RandomUtil::OnUnitSphere(rng));
    }
}
BENCHMARK(BM_OnUnitSphere);

void BM_Rotation(benchmark::State& state) {
    IRandom& rng = RandomUtil::Standard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RandomUtil::Rotation(rng));
    }
}
BENCHMARK(BM_Rotation);

void BM_RandomConeAroundDirection(benchmark::State& state) {
    for (auto _ : state) {
        // Unlike the two benchmarks above, no rng is passed, so whatever source the call uses by
        // itself is part of the time.
        benchmark::DoNotOptimize(RandomUtil::RandomCone(0.5f, glm::vec3(0, 0, -1)));
    }
}
BENCHMARK(BM_RandomConeAroundDirection);

void BM_ListExShuffle(benchmark::State& state) {
    std::vector<int> items(static_cast<std::size_t>(state.range(0)));
    std::iota(items.begin(), items.end(), 0);
    for (auto _ : state) {
        // The list is filled once and not restored between passes, since putting it back in order
        // would be timed too.
        Quor::Utils::ListEx::Shuffle(items);
        benchmark::DoNotOptimize(items.data());
    }
    // Counts elements rather than passes, so rates compare across sizes: 1000 passes over 64 items
    // report 64000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListExShuffle)->Arg(8)->Arg(64)->Arg(1024);

// The lazy shuffle and the weighted pick borrow pooled lists: after the first pass no
// allocation is left in the loop.
void BM_ArrayUtilShuffledWalk(benchmark::State& state) {
    std::vector<int> items(static_cast<std::size_t>(state.range(0)));
    std::iota(items.begin(), items.end(), 0);
    for (auto _ : state) {
        int sum = 0;
        // Walking to the end makes the lazy shuffle do all its work, and the sum does not depend
        // on the order: 8 items give 28 every time.
        for (const int item : Quor::Utils::ArrayUtil::Shuffled(items)) {
            sum += item;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArrayUtilShuffledWalk)->Arg(8)->Arg(64);

void BM_ArrayUtilWeightedPick(benchmark::State& state) {
    std::vector<int> items(static_cast<std::size_t>(state.range(0)));
    // Values start at 1 because each doubles as its own weight, which leaves no item with weight
    // zero. With 8 items the weights total 36, of which item 8 holds 8 and item 1 holds 1.
    std::iota(items.begin(), items.end(), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quor::Utils::ArrayUtil::PickRandom(
            items, [](int v) { return static_cast<float>(v); }));
    }
}
BENCHMARK(BM_ArrayUtilWeightedPick)->Arg(8)->Arg(64);

}  // namespace
