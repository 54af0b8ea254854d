// Fuzzes the XML record loader end to end: the input is the text of a record file, read through
// the asset store and the resource service and loaded in both forms. The harness parses the
// input itself and checks what was loaded against it: one record per child of the root, in
// file order, each found by its id and key, with the ids and counts the file writes. Files that
// must load do (records of plain numbers and texts); a refusal is one of the documented errors
// and registers nothing. A difference,
// a crash, a hang or a sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include <regex>
#include <set>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "framework/info/BaseInfo.h"
#include "framework/info/InfoTypeOf.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/details/ResourceService.h"
#include "framework/utils/XmlUtil.h"
#include "fuzz/FuzzFolder.h"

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
    FuzzFolder folder{"fuzz-info-xml"};
    std::filesystem::path root = folder.path();
    std::shared_ptr<Engine::AssetStore> store;
    std::string input;

    Harness() {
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

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// What the file says of one record, read by the harness with the parser the loader uses.
struct Expected {
    std::optional<std::uint32_t> id;     // a plain decimal <id>, as a writer of records writes one
    std::optional<int> count;            // a plain decimal <count>
    bool plain = true;                   // no <prototype>, no <key>, no <id> of another form
    bool simple = true;                  // an element whose fields are all plain <id>, <count> or <text>
};

std::optional<std::uint32_t> PlainNumber(pugi::xml_node field) {
    static const std::regex kPlain("[1-9][0-9]{0,8}");
    if (!field) return std::nullopt;
    const std::string text = Quor::Utils::XmlUtil::InnerText(field);
    if (!std::regex_match(text, kPlain)) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(text));
}

// The records the file holds, or nothing when it does not parse into a root element.
std::optional<std::vector<Expected>> ReadExpected(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default) || !document.document_element()) {
        return std::nullopt;
    }
    std::vector<Expected> records;
    for (pugi::xml_node node : document.document_element().children()) {
        if (node.type() == pugi::node_comment) continue;
        Expected record;
        record.id = PlainNumber(node.child("id"));
        record.count = PlainNumber(node.child("count"));
        record.plain = !node.child("prototype") && !node.child("key") && (!node.child("id") || record.id);
        record.simple = node.type() == pugi::node_element;
        for (pugi::xml_node field : node.children()) {
            if (field.type() != pugi::node_element) continue;
            const std::string_view name = field.name();
            const bool number = (name == "id" || name == "count") && PlainNumber(field);
            record.simple = record.simple && (number || name == "text");
        }
        records.push_back(record);
    }
    return records;
}

// Files of simple records leave the list form nothing to refuse; with distinct ids, the single
// form neither.
bool ListMustLoad(const std::vector<Expected>& records) {
    for (const Expected& record : records) {
        if (!record.simple) return false;
    }
    return true;
}

bool MustLoad(const std::vector<Expected>& records) {
    std::set<std::uint32_t> ids;
    for (const Expected& record : records) {
        if (!record.plain || (record.id && !ids.insert(*record.id).second)) return false;
    }
    return ListMustLoad(records);
}

void CheckSingleForm(Quor::Info::Details::InfoService& infos, const std::optional<std::vector<Expected>>& expected) {
    bool refused = false;
    try {
        infos.LoadInfo<FuzzRecord>();
    } catch (const std::runtime_error&) {  // malformed, or no root element
        Check(!expected || !MustLoad(*expected));
        refused = true;
    } catch (const std::invalid_argument&) {  // a duplicate id or key, a field that does not read
        Check(expected && !MustLoad(*expected));
        refused = true;
    } catch (const std::out_of_range&) {  // a prototype that names no earlier record
        Check(expected && !MustLoad(*expected));
        refused = true;
    }
    if (refused) {
        try {
            (void)infos.GetAllIDs<FuzzRecord>();
            Check(false);  // a refused file registers nothing
        } catch (const std::out_of_range&) {
        }
        return;
    }
    Check(expected.has_value());
    const auto records = infos.GetAllInfos<FuzzRecord>();
    Check(records.size() == expected->size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        Check(infos.GetInfo<FuzzRecord>(record->id) == record);
        Check(infos.GetInfo<FuzzRecord>(record->key) == record);
        if (!(*expected)[i].plain) continue;
        if ((*expected)[i].id) Check(record->id == Quor::Info::InfoID(*(*expected)[i].id));
        if ((*expected)[i].count) Check(record->count == static_cast<int>(*(*expected)[i].count));
    }
}

void CheckListForm(Quor::Info::Details::InfoService& infos, const std::optional<std::vector<Expected>>& expected) {
    try {
        infos.LoadInfos<FuzzGroup>();
    } catch (const std::runtime_error&) {  // malformed, or no root
        Check(!expected);
        return;
    } catch (const std::invalid_argument&) {  // a field that does not read
        Check(expected && !ListMustLoad(*expected));
        return;
    }
    Check(expected.has_value());
    std::map<std::uint32_t, std::size_t> perId;
    bool everyIdPlain = true;
    for (const Expected& record : *expected) {
        if (record.id) ++perId[*record.id];
        everyIdPlain = everyIdPlain && record.plain;
    }
    for (const auto& [id, count] : perId) {
        const auto group = infos.GetInfos<FuzzGroup>(Quor::Info::InfoID(id));
        Check(infos.HasInfos<FuzzGroup>(Quor::Info::InfoID(id)) && group);
        if (everyIdPlain) Check(group.size() == count);
        for (const auto& record : group) Check(record->id == Quor::Info::InfoID(id));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    harness.input.assign(reinterpret_cast<const char*>(data), size);
    const auto expected = ReadExpected(harness.input);
    auto resources =
        std::make_shared<Quor::Resource::Details::ResourceService>(harness.store, Quor::Resource::ResourceSetting{});
    Quor::Info::Details::InfoService infos(resources);
    CheckSingleForm(infos, expected);
    CheckListForm(infos, expected);
    return 0;
}
