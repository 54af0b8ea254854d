// Fuzzes the stored settings file: the input is the content of settings.json, opened by a store
// in a data folder of its own. The harness parses the input itself and says what the store must
// do: a JSON object of texts, integers within an int and finite floats is accepted with every
// value as written, and survives a save and a restart; anything else is moved aside whole and
// the store starts empty. A difference, a crash or a sanitizer report is a bug.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/EngineConfig.h"
#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Larger than any settings file the game writes by far; keeps each run short.
constexpr std::size_t kMaxInput = 64 * 1024;

struct Harness {
    FuzzFolder folder{"fuzz-stored-settings"};

    Harness() { Engine::Log::SetHandler([](const Engine::LogLine&) {}); }
    std::filesystem::path file() const { return folder.path() / Engine::Config::kSettingsFileName; }
    std::vector<std::filesystem::path> FilesAside() const {
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("settings.json.corrupt-")) aside.push_back(entry.path());
        }
        return aside;
    }
    void Empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::filesystem::remove_all(entry.path());
        }
    }
};

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// A value the store keeps: a text, an integer an int holds, or a float a float holds.
bool Storable(const nlohmann::json& value) {
    if (value.is_string()) return true;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// `store` holds `value` under `key`, of its kind and nothing else.
void CheckHolds(const Engine::StoredSettings& store, const std::string& key, const nlohmann::json& value) {
    Check(store.HasKey(key));
    const int intSentinel = -12345;
    const float floatSentinel = -0.5f;
    const std::string textSentinel = "\x01sentinel";
    if (value.is_string()) {
        Check(store.GetString(key, textSentinel) == value.get<std::string>());
        Check(store.GetInt(key, intSentinel) == intSentinel);
    } else if (value.is_number_integer()) {
        Check(store.GetInt(key, intSentinel) == value.get<int>());
        Check(store.GetFloat(key, floatSentinel) == floatSentinel);
    } else {
        Check(store.GetFloat(key, floatSentinel) == static_cast<float>(value.get<double>()));
        Check(store.GetString(key, textSentinel) == textSentinel);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size > kMaxInput) {
        return 0;
    }
    harness.Empty();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(harness.file(), std::ios::binary) << input;
    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    bool acceptable = document.is_object();
    if (acceptable) {
        for (const auto& item : document.items()) acceptable = acceptable && Storable(item.value());
    }

    Engine::StoredSettings store(harness.folder.path());
    if (!acceptable) {
        // Refused: moved aside whole, and nothing of it kept.
        Check(!std::filesystem::exists(harness.file()));
        const auto aside = harness.FilesAside();
        Check(aside.size() == 1);
        std::ifstream in(aside[0], std::ios::binary);
        Check(std::string(std::istreambuf_iterator<char>(in), {}) == input);
        if (document.is_object()) {
            for (const auto& item : document.items()) Check(!store.HasKey(item.key()));
        }
        return 0;
    }
    Check(std::filesystem::exists(harness.file()) && harness.FilesAside().empty());
    for (const auto& item : document.items()) CheckHolds(store, item.key(), item.value());
    store.Save();
    const Engine::StoredSettings reopened(harness.folder.path());
    Check(harness.FilesAside().empty());
    for (const auto& item : document.items()) CheckHolds(reopened, item.key(), item.value());
    return 0;
}
