// Borrowing and returning temporary collections: time per round and heap allocations per round.
// Every operator new of the program is counted, so "allocs/iter" shows whether the steady state
// (pools warmed up by one round before timing) allocates at all.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <list>
#include <new>
#include <numeric>
#include <vector>

#include "framework/collections/ArrayCache.h"
#include "framework/collections/LightEnumerator.h"
#include "framework/collections/ObjectCachePool.h"
#include "framework/collections/TempCollection.h"

namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                    : std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace Quor::Collections;

// Runs `round` once to warm the pools, then times it and reports allocations per round.
template <class Round>
void Measure(benchmark::State& state, Round round) {
    round();
    const long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        round();
    }
    const long made = allocations.load(std::memory_order_relaxed) - before;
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
