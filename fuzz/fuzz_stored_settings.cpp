// Fuzzes the stored settings file: the input is the content of settings.json, opened by a store
// in a data folder of its own. A file the store refuses must be moved aside and the store start
// empty; a file it accepts must survive a save and a restart with every value as it was read.
// Anything else, a crash or a sanitizer report is a bug.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/EngineConfig.h"
#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace {

// Larger than any settings file the game writes by far; keeps each run short.
constexpr std::size_t kMaxInput = 64 * 1024;

struct Harness {
    std::filesystem::path folder;

    Harness() {
        folder = std::filesystem::temp_directory_path() / ("fuzz-stored-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::Log::SetHandler([](const Engine::LogLine&) {});
    }
    std::filesystem::path file() const { return folder / Engine::Config::kSettingsFileName; }
    int FilesAside() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            count += entry.path().filename().string().starts_with("settings.json.corrupt-") ? 1 : 0;
        }
        return count;
    }
    void Empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::filesystem::remove_all(entry.path());
        }
    }
};

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The same value, of the same kind, in both stores.
bool SameValue(const Engine::StoredSettings& a, const Engine::StoredSettings& b, const std::string& key) {
    const int intSentinel = -12345;
    if (a.GetInt(key, intSentinel) != b.GetInt(key, intSentinel)) return false;
    if (a.GetString(key, "\x01sentinel") != b.GetString(key, "\x01sentinel")) return false;
    const float x = a.GetFloat(key, -0.5f);
    const float y = b.GetFloat(key, -0.5f);
    return x == y || (std::isnan(x) && std::isnan(y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size > kMaxInput) {
        return 0;
    }
    harness.Empty();
    std::ofstream(harness.file(), std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                          static_cast<std::streamsize>(size));
    // The keys the file names, read independently of the store.
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);

    Engine::StoredSettings store(harness.folder);
    if (!std::filesystem::exists(harness.file())) {
        // Refused: moved aside, and nothing of it was kept.
        Check(harness.FilesAside() == 1);
        if (document.is_object()) {
            for (const auto& item : document.items()) {
                Check(!store.HasKey(item.key()));
            }
        }
        return 0;
    }
    // Accepted: only a JSON object is, and it keeps every key.
    Check(harness.FilesAside() == 0);
    Check(document.is_object());
    for (const auto& item : document.items()) {
        Check(store.HasKey(item.key()));
    }
    store.Save();
    const Engine::StoredSettings reopened(harness.folder);
    Check(std::filesystem::exists(harness.file()) && harness.FilesAside() == 0);
    for (const auto& item : document.items()) {
        Check(reopened.HasKey(item.key()));
        Check(SameValue(store, reopened, item.key()));
    }
    return 0;
}
