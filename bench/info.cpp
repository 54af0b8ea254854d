// Record service: loading a file of 1,000 levels and 200 pad records, and lookups by id, key
// and group. The files are generated into a temporary asset root at start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "framework/info/BaseInfo.h"
#include "framework/info/InfoTypeOf.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/details/ResourceService.h"

namespace {

// Generates two XML files once per process and measures an InfoService that reads them. Records
// owns the temporary folder and the asset store, and its Load() builds a new service for whichever
// benchmark asks. The first benchmark times that load; the others load once before their loop and
// time only lookups, cycling through ids, keys or groups so that successive queries differ.
constexpr int kLevels = 1000;
constexpr int kPads = 200;
// 200 pads over 20 groups make 10 pads that share each group id.
constexpr int kPadGroups = 20;

// The names in Fields() equal the element names that Records writes, so a rename has to be made in
// both places.
struct BenchLevel : Quor::Info::BaseInfoOf<BenchLevel> {
    using FieldBase = Quor::Info::BaseInfo;
    int padCount = 0;
    std::vector<Quor::Info::InfoID> padGroups;
    std::vector<int> rarities;
    float speed = 0;
    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("padCount", &BenchLevel::padCount), Field("padGroups", &BenchLevel::padGroups),
                          Field("rarities", &BenchLevel::rarities), Field("speed", &BenchLevel::speed)};
    }
};

// Several pads carry the same id on purpose: here the id names a group, and the records are
// fetched together through GetInfos.
struct BenchPad : Quor::Info::BaseInfoOf<BenchPad> {
    using FieldBase = Quor::Info::BaseInfo;
    std::string prefab;
    int weight = 0;
    std::vector<float> degrees;
    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("prefab", &BenchPad::prefab), Field("weight", &BenchPad::weight),
                          Field("degrees", &BenchPad::degrees)};
    }
};

struct Records {
    std::filesystem::path root;
    std::shared_ptr<Engine::AssetStore> store;

    // The files must be complete before the store is built on the folder and before the first
    // Load().
    Records() {
        // An empty handler drops log lines, so that printing does not disturb the timings.
        Engine::Log::SetHandler([](const Engine::LogLine&) {});
        root = std::filesystem::temp_directory_path() / ("bench-info-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Info");
        std::ofstream levels(root / "Info/BenchLevel.xml");
        levels << "<levels>\n";
        for (int i = 1; i <= kLevels; ++i) {
            // Level 20 gets padCount 10 + 20 = 30, pad groups 20 % 20 + 1 = 1 and 27 % 20 + 1 = 8,
            // and speed 1.02. Groups stay within 1 to 20, the ids the pads use, and the two of a
            // level always differ.
            levels << "  <level><id>" << i << "</id><key>level" << i << "</key><padCount>" << 10 + i % 30
                   << "</padCount><padGroups>" << i % kPadGroups + 1 << "," << (i + 7) % kPadGroups + 1
                   << "</padGroups><rarities>3,1,2</rarities><speed>" << 1.0 + i / 1000.0 << "</speed></level>\n";
        }
        levels << "</levels>\n";
        std::ofstream pads(root / "Info/BenchPad.xml");
        pads << "<pads>\n";
        for (int i = 0; i < kPads; ++i) {
            // Pads 0, 20, 40 and so on all get id 1 and key group1; weights run from 1 to 5.
            pads << "  <pad><id>" << i % kPadGroups + 1 << "</id><key>group" << i % kPadGroups + 1
                 << "</key><prefab>pad_" << i << "</prefab><weight>" << i % 5 + 1
                 << "</weight><degrees>0,45,90,135</degrees></pad>\n";
        }
        pads << "</pads>\n";
        // Closing flushes the buffered text to disk; both streams are still in scope when the
        // store is created.
        levels.close();
        pads.close();
        store = std::make_shared<Engine::AssetStore>(root);
    }
    ~Records() { std::filesystem::remove_all(root); }

    // Every call creates its own resource and info services over the shared store, so no benchmark
    // works on another's service.
    std::unique_ptr<Quor::Info::Details::InfoService> Load() const {
        auto resources =
            std::make_shared<Quor::Resource::Details::ResourceService>(store, Quor::Resource::ResourceSetting{});
        auto infos = std::make_unique<Quor::Info::Details::InfoService>(resources);
        // Levels have unique ids and are loaded as single records, pads as groups; the lookups
        // below use the matching GetInfo and GetInfos.
        infos->LoadInfo<BenchLevel>();
        infos->LoadInfos<BenchPad>();
        return infos;
    }
};

// Built on the first call and destroyed at normal program exit, which is when the folder is
// removed.
const Records& Files() {
    static Records records;
    return records;
}

void BM_LoadLevelsAndPads(benchmark::State& state) {
    for (auto _ : state) {
        // The service dies at the end of each iteration, so the time includes tearing it down.
        auto infos = Files().Load();
        benchmark::DoNotOptimize(infos);
    }
    state.counters["records"] = kLevels + kPads;
    // The library multiplies the value by the iteration count and divides by the time: 1200
    // records in 2 ms show as 600,000 per second.
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(kLevels + kPads), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadLevelsAndPads)->Unit(benchmark::kMillisecond);

void BM_GetInfoById(benchmark::State& state) {
    auto infos = Files().Load();
    std::uint32_t id = 0;
    for (auto _ : state) {
        // Runs 1, 2, up to 1000 and back to 1, so it never asks for id 0, which no level has.
        id = id % kLevels + 1;
        benchmark::DoNotOptimize(infos->GetInfo<BenchLevel>(Quor::Info::InfoID(id)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInfoById);

void BM_GetInfoByKey(benchmark::State& state) {
    auto infos = Files().Load();
    std::vector<Quor::Info::InfoKey> keys;
    // Keys are made ahead of the loop, so building strings is not part of the lookup time.
    for (int i = 1; i <= kLevels; ++i) keys.emplace_back("level" + std::to_string(i));
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(infos->GetInfo<BenchLevel>(keys[at]));
        at = (at + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInfoByKey);

void BM_GetInfosByGroup(benchmark::State& state) {
    auto infos = Files().Load();
    std::uint32_t group = 0;
    std::size_t pads = 0;
    for (auto _ : state) {
        group = group % kPadGroups + 1;
        auto found = infos->GetInfos<BenchPad>(Quor::Info::InfoID(group));
        // Each group adds 10 pads; the sum is consumed after the loop.
        pads += found.size();
        benchmark::DoNotOptimize(found);
    }
    benchmark::DoNotOptimize(pads);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInfosByGroup);

void BM_SelectLevelPadGroups(benchmark::State& state) {
    // What building one level asks: the level, then each of its pad groups.
    auto infos = Files().Load();
    std::uint32_t id = 0;
    for (auto _ : state) {
        id = id % kLevels + 1;
        auto level = infos->GetInfo<BenchLevel>(Quor::Info::InfoID(id));
        // Each level names two groups, so one iteration makes one level lookup and two group
        // lookups but counts as one item.
        for (Quor::Info::InfoID group : level->padGroups) {
            benchmark::DoNotOptimize(infos->GetInfos<BenchPad>(group));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectLevelPadGroups);

}  // namespace
