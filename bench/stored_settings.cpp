// What a level end's profile save costs the frame on a real disk: the store written and flushed
// on the caller's thread (`Save`) against handing the text to the writer thread
// (`SaveInBackground`). `frame_us` is the time the caller's thread spends in the call; the
// background case waits for the write between iterations, outside the timing, as a level end
// does (one save each few seconds). Set RINGFALL_BENCH_DIR to a folder on the disk to measure
// (default: the temporary folder).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace {

std::filesystem::path BenchFolder() {
    const char* chosen = std::getenv("RINGFALL_BENCH_DIR");
    std::string pattern =
        ((chosen != nullptr ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path()) /
         "ringfall-bench-settings-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void Fill(Engine::StoredSettings& store, int round) {
    store.SetString("version", "0.1");
    store.SetString("profile", "{\"bestScore\":" + std::to_string(1000 + round) + ",\"bestLevel\":" +
                                   std::to_string(round % 500) + "}");
    store.SetFloat("MusicVol", 0.5f);
    store.SetFloat("SfxVol", 0.5f);
    store.SetInt("useSFX", 1);
}

void BM_ProfileSaveOnTheFrame(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    const std::filesystem::path folder = BenchFolder();
    {
        Engine::StoredSettings store(folder);
        double longest = 0.0;
        int round = 0;
        for (auto _ : state) {
            Fill(store, ++round);
            const auto start = std::chrono::steady_clock::now();
            if (background) {
                store.SaveInBackground();
            } else {
                store.Save();
            }
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, us);
            state.PauseTiming();
            store.WaitForSaves();
            state.ResumeTiming();
        }
        state.counters["longest_us"] = longest;
        state.SetLabel(background ? "writer thread" : "caller's thread");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProfileSaveOnTheFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
