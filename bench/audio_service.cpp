// Cost of playing an effect through the audio service: a free pool, a busy pool (the full scan
// and the refusal), and the heap allocations one effect makes (none expected); on the null
// backend, and on OpenAL Soft's null driver (the real backend's calls, no sound card).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/backends/openal/OpenALBackend.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "framework/audio/details/AudioService.h"
#include "framework/resource/details/ResourceService.h"
#include "bench/support/CountingAllocator.h"

namespace {

// The service over the game's own sounds, on the null backend with a clock the benchmark sets.
struct Rig {
    double now = 0;
    Engine::Runtime runtime{
        Engine::RuntimeOptions{std::filesystem::temp_directory_path() / "ringfall-bench-audio"}};
    Engine::AudioSystem system{std::make_unique<Engine::NullAudioBackend>([this] { return now; })};
    std::unique_ptr<Quor::Resource::Details::ResourceService> resources;
    std::unique_ptr<Quor::Audio::Details::AudioService> service;
    Quor::Audio::ClipRef clip;

    explicit Rig(bool openAL = false)
        : system(openAL ? std::unique_ptr<Engine::IAudioBackend>(Engine::OpenALBackend::Open())
                        : std::make_unique<Engine::NullAudioBackend>([this] { return now; })) {
        auto store = std::make_shared<Engine::AssetStore>(
            std::filesystem::path(__FILE__).parent_path() / "../assets");
        Engine::RegisterAudioAssets(*store);
        resources = std::make_unique<Quor::Resource::Details::ResourceService>(
            store, Quor::Resource::ResourceSetting{});
        Quor::Audio::AudioSetting setting;
        setting.audioDir = "Audios/";
        setting.mixer = store->Load<Engine::AudioMixer>("Audios/Main");
        service = std::make_unique<Quor::Audio::Details::AudioService>(setting, *resources, runtime,
                                                                       system);
        clip = service->audioClips().at("pad_break");
    }
};

void BM_PlayRandomPitchFreePool(benchmark::State& state) {
    Rig rig;
    long long before = Counting::Allocations();
    for (auto _ : state) {
        rig.now += 10;  // everything played before has finished
        rig.service->PlayRandomPitch(rig.clip);
    }
    state.counters["allocs_per_play"] = benchmark::Counter(
        static_cast<double>(Counting::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayRandomPitchFreePool);

void BM_PlayRandomPitchBusyPool(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 8; ++i) {
        rig.service->PlayRandomPitch(rig.clip);
    }
    auto previous = Engine::Log::SetHandler([](const Engine::LogLine&) {});
    for (auto _ : state) {
        rig.service->PlayRandomPitch(rig.clip);  // scans all 8, warns, plays nothing
    }
    Engine::Log::SetHandler(std::move(previous));
}
BENCHMARK(BM_PlayRandomPitchBusyPool);

void BM_PlaySoundSameClipRestart(benchmark::State& state) {
    Rig rig;
    long long before = Counting::Allocations();
    for (auto _ : state) {
        rig.now += 10;
        rig.service->PlaySound(rig.clip, false);
    }
    state.counters["allocs_per_play"] = benchmark::Counter(
        static_cast<double>(Counting::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaySoundSameClipRestart);

void BM_PlaySoundOpenAL(benchmark::State& state) {
    Rig rig(true);
    long long before = Counting::Allocations();
    for (auto _ : state) {
        rig.service->StopAllSfx();
        rig.service->PlaySound(rig.clip, false);
    }
    state.counters["allocs_per_play"] = benchmark::Counter(
        static_cast<double>(Counting::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaySoundOpenAL);

// OpenAL Soft reads its driver when first used: the null driver, unless the caller chose one.
const bool nullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

}  // namespace

