// Fuzzes the XML record loader end to end: the input is the text of a record file, read through
// the asset store and the resource service and loaded in both forms. Errors are expected; a
// crash, a hang or a sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "framework/info/BaseInfo.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/details/ResourceService.h"

namespace {

enum class Kind { Plain, Deadly, Goal };
constexpr auto EnumNames(Kind) {
    return std::array{std::pair{std::string_view("Plain"), Kind::Plain},
                      std::pair{std::string_view("Deadly"), Kind::Deadly},
                      std::pair{std::string_view("Goal"), Kind::Goal}};
}

// One field of every kind the converter knows.
struct FuzzRecord : Quor::Info::BaseInfoOf<FuzzRecord> {
    using FieldBase = Quor::Info::BaseInfo;
    int count = 0;
    float degree = 0;
    bool flag = false;
    char letter = 'a';
    std::string text;
    Kind kind = Kind::Plain;
    std::vector<int> numbers;
    std::shared_ptr<std::vector<Quor::Info::InfoKey>> keys;
    std::vector<std::pair<int, float>> pairs;
    std::pair<Quor::Info::InfoID, Quor::Info::InfoKey> link;
    Engine::Color color;
    std::optional<unsigned> limit;
    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("count", &FuzzRecord::count),   Field("degree", &FuzzRecord::degree),
                          Field("flag", &FuzzRecord::flag),     Field("letter", &FuzzRecord::letter),
                          Field("text", &FuzzRecord::text),     Field("kind", &FuzzRecord::kind),
                          Field("numbers", &FuzzRecord::numbers), Field("keys", &FuzzRecord::keys),
                          Field("pairs", &FuzzRecord::pairs),   Field("link", &FuzzRecord::link),
                          Field("color", &FuzzRecord::color),   Field("limit", &FuzzRecord::limit)};
    }
};

struct FuzzGroup : Quor::Info::BaseInfoOf<FuzzGroup, FuzzRecord> {
    using FieldBase = FuzzRecord;
};

struct Harness {
    std::filesystem::path root;
    std::shared_ptr<Engine::AssetStore> store;
    std::string input;

    Harness() {
        root = std::filesystem::temp_directory_path() / ("fuzz-info-xml-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Info");
        for (const char* name : {"FuzzRecord.xml", "FuzzGroup.xml"}) std::ofstream(root / "Info" / name) << "";
        store = std::make_shared<Engine::AssetStore>(root);
        // Serve the current input for every record file, without a disk write per run.
        store->RegisterLoader<Engine::TextAsset>("TextAsset", Engine::TextAsset::Extensions(),
                                                 [this](const std::filesystem::path&) {
                                                     return std::make_shared<Engine::TextAsset>(Engine::TextAsset{input});
                                                 });
        Engine::Log::SetHandler([](const Engine::LogLine&) {});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    harness.input.assign(reinterpret_cast<const char*>(data), size);
    auto resources =
        std::make_shared<Quor::Resource::Details::ResourceService>(harness.store, Quor::Resource::ResourceSetting{});
    Quor::Info::Details::InfoService infos(resources);
    try {
        infos.LoadInfo<FuzzRecord>();
        for (const auto& record : infos.GetAllInfos<FuzzRecord>()) {
            (void)infos.GetInfo<FuzzRecord>(record->key);
        }
    } catch (const std::exception&) {
    }
    try {
        infos.LoadInfos<FuzzGroup>();
        (void)infos.HasInfos<FuzzGroup>(Quor::Info::InfoID(1));
    } catch (const std::exception&) {
    }
    return 0;
}
