// Fuzzes the stored settings file: the input is the content of settings.json, opened by a store
// in a data folder of its own. The harness parses the input itself and says what the store must
// do: of a JSON object, every text, integer within an int and finite float is kept as written
// and survives a save and a restart, and the other members are kept aside in one file; anything
// that is no JSON object is kept aside whole and the store starts empty. What the store accepts
// holding a key the game reads at start (the profile, the sound and shake options) then starts
// the game scene, which must build its tower and ball at a level from 1 up. A difference, a
// crash or a sanitizer report is a bug.
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "app/details/AppHost.h"
#include "engine/EngineConfig.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"
#include "engine/window/Screen.h"
#include "game/details/GameWorld.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Larger than any settings file the game writes by far; keeps each run short.
constexpr std::size_t kMaxInput = 64 * 1024;

struct Harness {
    FuzzFolder folder{"fuzz-stored-settings"};

    Harness() {
        Engine::Log::SetHandler([](const Engine::LogLine&) {});
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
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

// The keys the game reads when its scene starts.
bool GameReadsAny(const nlohmann::json& document) {
    for (const char* key : {"version", "profile", "MusicVol", "SfxVol", "useSFX", "screenShake"}) {
        if (document.contains(key)) return true;
    }
    return false;
}

// The game scene on the stored settings in `folder`: it must build a tower and a ball and start
// at a level the records serve, whatever the stored profile says.
void PlayGameScene(const std::filesystem::path& folder) {
    Main::App::Details::AppHostSettings settings;
    settings.display.headless = true;
    settings.display.window.width = Engine::Screen::kDefaultWidth;
    settings.display.window.height = Engine::Screen::kDefaultHeight;
    settings.dataDir = folder;
    settings.assetRoot = std::filesystem::path(RINGFALL_SOURCE_DIR) / "assets";
    settings.firstScene = 1;
    Main::App::Details::AppHost host(std::move(settings));
    host.Start();
    for (int frame = 0; frame < 3; ++frame) host.runtime().Step(1.0f / 60.0f);
    const auto* world = host.runtime().scene().FindObjectOfType<Main::Game::Details::GameWorld>();
    Check(world != nullptr);
    Check(world->level() >= 1 && world->level() <= Main::Game::Details::GameWorld::kLastStartLevel);
    Check(world->helixPoll() != nullptr && world->ball() != nullptr);
}

}  // namespace

// The game scene draws text: the font library keeps caches for the life of the process, which
// the leak check at exit would report (tests/lsan.supp says the same for the tests).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size > kMaxInput) {
        return 0;
    }
    harness.Empty();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(harness.file(), std::ios::binary) << input;
    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);

    Engine::StoredSettings store(harness.folder.path());
    if (!document.is_object()) {
        // Refused: kept aside whole, and the store starts empty.
        const auto aside = harness.FilesAside();
        Check(aside.size() == 1);
        std::ifstream in(aside[0], std::ios::binary);
        Check(std::string(std::istreambuf_iterator<char>(in), {}) == input);
        return 0;
    }
    nlohmann::json unusable = nlohmann::json::object();
    for (const auto& item : document.items()) {
        if (Storable(item.value())) {
            CheckHolds(store, item.key(), item.value());
        } else {
            Check(!store.HasKey(item.key()));
            unusable[item.key()] = item.value();
        }
    }
    const auto aside = harness.FilesAside();
    Check(aside.size() == (unusable.empty() ? 0u : 1u));
    if (!unusable.empty()) {
        std::ifstream in(aside[0], std::ios::binary);
        Check(nlohmann::json::parse(in, nullptr, false) == unusable);
    }
    Check(store.Save());
    const Engine::StoredSettings reopened(harness.folder.path());
    Check(harness.FilesAside().size() == aside.size());
    for (const auto& item : document.items()) {
        if (Storable(item.value())) CheckHolds(reopened, item.key(), item.value());
    }
    if (GameReadsAny(document)) {
        PlayGameScene(harness.folder.path());
    }
    return 0;
}
