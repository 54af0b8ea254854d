// Borrowing and returning temporary collections: time per round and heap allocations per round.
// Every operator new of the program is counted, so "allocs/iter" shows whether the steady state
// (pools warmed up by one round before timing) allocates at all.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <list>
#include <numeric>
#include <vector>

#include "framework/collections/ArrayCache.h"
#include "framework/collections/LightEnumerator.h"
#include "framework/collections/ObjectCachePool.h"
#include "framework/collections/TempCollection.h"
#include "bench/support/CountingAllocator.h"

namespace {

using namespace Quor::Collections;

// Runs `round` once to warm the pools, then times it and reports allocations per round.
template <class Round>
void Measure(benchmark::State& state, Round round) {
    round();
    const long long before = Counting::Allocations();
    for (auto _ : state) {
        round();
    }
    const long long made = Counting::Allocations() - before;
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

void TempListBorrowReturn(benchmark::State& state) {
    const auto items = static_cast<int>(state.range(0));
    Measure(state, [items] {
        auto list = TempCollection::GetList<float>();
        for (int i = 0; i < items; ++i) {
            list->Add(static_cast<float>(i));
        }
        benchmark::DoNotOptimize(list->Count());
    });
}
// Up to 64 floats stay within the tightest bound (a quarter of 1024 bytes) and allocate nothing;
// 256 floats fill the whole bound, which the list may keep only on its first returns.
BENCHMARK(TempListBorrowReturn)->Arg(16)->Arg(64)->Arg(256);

// A list that grows past its bound each round is trimmed on every return, so it must allocate.
void TempListOversizedRound(benchmark::State& state) {
    Measure(state, [] {
        auto list = TempCollection::GetList<float>(1000);
        benchmark::DoNotOptimize(list->Capacity());
    });
}
BENCHMARK(TempListOversizedRound);

void TempListFromSequence(benchmark::State& state) {
    std::vector<int> source(64);
    std::iota(source.begin(), source.end(), 0);
    Measure(state, [&source] {
        auto list = TempCollection::GetList(source);
        benchmark::DoNotOptimize(list->Count());
    });
}
BENCHMARK(TempListFromSequence);

void TempHashSetBorrowReturn(benchmark::State& state) {
    const auto items = static_cast<int>(state.range(0));
    Measure(state, [items] {
        auto set = TempCollection::GetSet<int>();
        for (int i = 0; i < items; ++i) {
            set->Add(i * 7);
        }
        benchmark::DoNotOptimize(set->Contains(14));
    });
}
BENCHMARK(TempHashSetBorrowReturn)->Arg(16)->Arg(256);

void ObjectCachePoolGetRelease(benchmark::State& state) {
    ObjectCachePool<std::vector<int>> pool(16);
    Measure(state, [&pool] {
        auto obj = pool.GetInstance();
        benchmark::DoNotOptimize(obj.get());
        pool.Release(std::move(obj));
    });
}
BENCHMARK(ObjectCachePoolGetRelease);

template <class Sequence>
void LightEnumeratorWalk(benchmark::State& state) {
    Sequence sequence(256, 1);
    Measure(state, [&sequence] {
        LightEnumerator walk(sequence);
        long sum = 0;
        while (walk.MoveNext()) {
            sum += walk.Current();
        }
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(LightEnumeratorWalk<std::vector<int>>);
BENCHMARK(LightEnumeratorWalk<std::list<int>>);

void ArrayCacheTempRelease(benchmark::State& state) {
    Measure(state, [] {
        auto pair = ArrayCache<float>::Temp(1.0f, 2.0f);
        benchmark::DoNotOptimize(pair.data());
        ArrayCache<float>::ReleaseTemp(pair);
    });
}
BENCHMARK(ArrayCacheTempRelease);

}  // namespace
