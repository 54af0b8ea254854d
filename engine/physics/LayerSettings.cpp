#include "engine/physics/LayerSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/EngineConfig.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Layers.h"
#include "engine/physics/IPhysicsWorld.h"

namespace Engine {

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& at, const std::string& what) {
    throw std::invalid_argument(fmt::format("{0}: {1}: {2}", source, at, what));
}

// The whole key has to be consumed as a decimal number: "8" gives 8, "8a" stops before its end, an
// empty key or " 8" does not parse, and "-1" parses but falls below 0. All of these but the first
// end in Fail.
int LayerNumber(const std::string& key, const std::string& source, const std::string& at) {
    int number = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error != std::errc() || end != key.data() + key.size() || number < 0 || number >= Config::kLayerCount) {
        Fail(source, at, fmt::format("expected a layer number 0..{0}", Config::kLayerCount - 1));
    }
    return number;
}

}  // namespace

LayerSettings LayerSettings::Parse(const nlohmann::json& document, const std::string& source) {
    if (!document.is_object()) Fail(source, "/", "expected an object, got " + document.dump());
    LayerSettings settings;
    for (const auto& [key, value] : document.items()) {
        if (key != "layers" && key != "ignoreCollisions") Fail(source, "/" + key, "unknown member");
    }
    if (auto layers = document.find("layers"); layers != document.end()) {
        if (!layers->is_object()) Fail(source, "/layers", "expected { \"8\": \"Pad\", ... }, got " + layers->dump());
        for (const auto& [key, name] : layers->items()) {
            const std::string at = "/layers/" + key;
            const int number = LayerNumber(key, source, at);
            if (!name.is_string() || name.get<std::string>().empty()) Fail(source, at, "expected a name, got " + name.dump());
            for (const auto& [other, taken] : settings.names_) {
                if (taken == name.get<std::string>()) Fail(source, at, fmt::format("layer {0} already has that name", other));
            }
            settings.names_[number] = name.get<std::string>();
        }
        // A name a built-in layer keeps (one the file does not rename) would be given twice.
        for (const auto& [number, name] : settings.names_) {
            const int holder = Layers::NameToLayer(name);
            if (holder >= 0 && holder != number && !settings.names_.count(holder)) {
                Fail(source, "/layers/" + std::to_string(number), fmt::format("layer {0} already has that name", holder));
            }
        }
    }
    auto layerNamed = [&](const nlohmann::json& name, const std::string& at) {
        if (name.is_string()) {
            for (const auto& [number, given] : settings.names_) {
                if (given == name.get<std::string>()) return number;
            }
            if (const int builtIn = Layers::NameToLayer(name.get<std::string>()); builtIn >= 0 && !settings.names_.count(builtIn)) {
                return builtIn;
            }
        }
        Fail(source, at, "no layer named " + name.dump());
    };
    if (auto pairs = document.find("ignoreCollisions"); pairs != document.end()) {
        if (!pairs->is_array()) Fail(source, "/ignoreCollisions", "expected a list of [\"A\", \"B\"] pairs");
        for (std::size_t i = 0; i < pairs->size(); ++i) {
            const std::string at = "/ignoreCollisions/" + std::to_string(i);
            const nlohmann::json& pair = (*pairs)[i];
            if (!pair.is_array() || pair.size() != 2) Fail(source, at, "expected [\"A\", \"B\"], got " + pair.dump());
            settings.ignored_.emplace_back(layerNamed(pair[0], at + "/0"), layerNamed(pair[1], at + "/1"));
        }
    }
    return settings;
}

LayerSettings LayerSettings::Load(const AssetStore& store, std::string_view path) {
    const std::shared_ptr<TextAsset> text = store.Load<TextAsset>(path);
    const std::string source(path);
    if (!text) throw std::invalid_argument(source + ": settings asset is missing");
    nlohmann::json document;
    // JSON library errors do not derive from std::invalid_argument, so they are rethrown as that
    // type with the asset path in front.
    try {
        document = nlohmann::json::parse(text->text);
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(source + ": " + error.what());
    }
    return Parse(document, source);
}

void LayerSettings::Apply(IPhysicsWorld& world) const {
    for (const auto& [number, name] : names_) {
        Layers::Define(number, name);
    }
    for (int a = 0; a < Config::kLayerCount; ++a) {
        for (int b = a; b < Config::kLayerCount; ++b) {
            const bool ignore = std::any_of(ignored_.begin(), ignored_.end(), [&](const std::pair<int, int>& pair) {
                return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
            });
            // A pair set anew wakes and re-filters every body: only changes are made.
            if (world.GetIgnoreLayerCollision(a, b) != ignore) world.IgnoreLayerCollision(a, b, ignore);
        }
    }
}

}  // namespace Engine
