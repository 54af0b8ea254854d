// Settings assets: a JSON document that fills a record declaring its `Fields`
// (framework/base/Fields.h), nested records and lists of records included, in one call.
// Start with `LoadSettings<GameConfig>(resources, "Settings/GameConfig")`.
//
//   assets/Settings/GameConfig.json
//   { "rotateSpeed": 10,
//     "ball":     { "reboundForce": 13, "ballPrefab": "Prefabs/Game/Ball" },
//     "helix":    { "startOffset": [0, 4.5, -5], "breakPad": "Audios/pad_break" },
//     "helixPad": { "themes": [ { "safeMaterials": ["Materials/Theme0/Safe0", "Materials/Theme0/Safe1"],
//                                 "passMaterial": "Materials/Theme0/Pass" } ] } }
//
// Field kinds and how the JSON writes them:
//   bool, integers, floating point, std::string    true, 3, 0.5, "text"
//   glm::vec2 / vec3 / vec4                        [x, y] / [x, y, z] / [x, y, z, w]
//   Engine::Color                                  [r, g, b] or [r, g, b, a], channels 0..1
//   Engine::AssetRef<T> (template, material, clip, texture ...)   the asset's path, or null
//   a record declaring `Fields()`                  an object
//   std::vector<any of these>                      an array
//   an enumeration                                 its name (or number)
// Every member must name a field (a typo is an error, not a default); absent fields keep their
// defaults. Errors are std::invalid_argument naming the asset and the member ("/ball/maxSpeed").
// `WriteSettings` gives the JSON back: reading it again gives the same record.
#pragma once

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/JsonNumber.h"
#include "engine/render/Color.h"
#include "framework/base/Fields.h"
#include "framework/base/TypeName.h"
#include "framework/resource/IResourceService.h"
#include "framework/utils/TextValue.h"
#include "framework/utils/details/FieldFill.h"

namespace Quor::Resource {

namespace Details {

template <class V>
constexpr int VectorSize() {
    if constexpr (std::is_same_v<V, glm::vec2>) return 2;
    if constexpr (std::is_same_v<V, glm::vec3>) return 3;
    if constexpr (std::is_same_v<V, glm::vec4>) return 4;
    return 0;
}

/// Reads one settings document; `source` names it in errors.
class SettingsReader {
public:
    SettingsReader(IResourceService& resources, std::string source)
        : resources_(resources), source_(std::move(source)) {}

    template <class Record>
    void ReadRecord(const nlohmann::json& value, Record& record, const std::string& at) {
        if (!value.is_object()) Fail(at, "expected an object", value);
        std::vector<std::string_view> known;
        Base::ForEachField(record, [&](std::string_view name, auto& field) {
            known.push_back(name);
            if (auto member = value.find(std::string(name)); member != value.end()) {
                Read(*member, field, at + "/" + std::string(name));
            }
        });
        for (const auto& [key, member] : value.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(at + "/" + key, fmt::format("unknown member ({0} has: {1})", Base::TypeName<Record>(),
                                                 fmt::join(known, ", ")));
            }
        }
    }

    template <class V>
    void Read(const nlohmann::json& value, V& out, const std::string& at) {
        if constexpr (Base::HasFields<V>) {
            ReadRecord(value, out, at);
        } else if constexpr (Utils::Details::IsList<V>::value) {
            if (!value.is_array()) Fail(at, "expected an array", value);
            V list;
            list.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                Read(value[i], list[i], at + "/" + std::to_string(i));
            }
            out = std::move(list);
        } else if constexpr (Engine::IsAssetRef<V>::value) {
            out = Reference<typename V::asset_type>(value, at);
        } else if constexpr (std::is_same_v<V, bool>) {
            if (!value.is_boolean()) Fail(at, "expected true or false", value);
            out = value.get<bool>();
        } else if constexpr (std::is_integral_v<V>) {
            if (!value.is_number_integer()) Fail(at, "expected a whole number", value);
            out = Fitting<V>(value, at);
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!value.is_number()) Fail(at, "expected a number", value);
            out = Fitting<V>(value, at);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!value.is_string()) Fail(at, "expected a text", value);
            out = value.get<std::string>();
        } else if constexpr (VectorSize<V>() > 0) {
            out = Numbers<V, VectorSize<V>()>(value, at, VectorSize<V>(), VectorSize<V>());
        } else if constexpr (std::is_same_v<V, Engine::Color>) {
            glm::vec4 rgba = Numbers<glm::vec4, 4>(value, at, 3, 4, 1.0f);
            out = Engine::Color::FromVec4(rgba);
        } else if constexpr (std::is_enum_v<V>) {
            try {
                out = Utils::TextValue<V>::Parse(value.is_string() ? value.get<std::string>() : value.dump());
            } catch (const std::exception& error) {
                Fail(at, error.what(), value);
            }
        } else {
            static_assert(!sizeof(V), "SettingsAsset: unsupported field kind");
        }
    }

private:
    [[noreturn]] void Fail(const std::string& at, std::string_view what, const nlohmann::json& value) const {
        Fail(at, fmt::format("{0}, got {1}", what, value.dump()));
    }
    [[noreturn]] void Fail(const std::string& at, std::string_view what) const {
        throw std::invalid_argument(fmt::format("{0}: {1}: {2}", source_, at.empty() ? "/" : at, what));
    }

    // A number the type holds: no wrapping round, no infinity.
    template <class V>
    V Fitting(const nlohmann::json& value, const std::string& at) const {
        const std::optional<V> number = Engine::JsonNumberAs<V>(value);
        if (!number) Fail(at, "expected " + Engine::JsonNumberWanted<V>(), value);
        return *number;
    }

    template <class V, int N>
    V Numbers(const nlohmann::json& value, const std::string& at, std::size_t least, std::size_t most,
              float fill = 0.0f) {
        const bool fits = value.is_array() && value.size() >= least && value.size() <= most;
        if (!fits) {
            const std::string count = least == most ? fmt::format("{}", least) : fmt::format("{} or {}", least, most);
            Fail(at, fmt::format("expected an array of {0} numbers", count), value);
        }
        V out(fill);
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) Fail(at, "expected numbers", value);
            out[static_cast<int>(i)] = Fitting<float>(value[i], at + "/" + std::to_string(i));
        }
        return out;
    }

    template <class T>
    Engine::AssetRef<T> Reference(const nlohmann::json& value, const std::string& at) {
        if (value.is_null()) return {};
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(at, "expected the path of an asset, or null", value);
        }
        const std::string path = value.get<std::string>();
        std::shared_ptr<T> asset;
        try {
            resources_.TryLoad(path, asset);
        } catch (const std::exception& error) {
            // A file of another kind under that path, or one that does not parse.
            Fail(at, fmt::format("'{0}' is not a usable {1}: {2}", path, Base::TypeName<T>(), error.what()));
        }
        if (!asset) Fail(at, fmt::format("no {0} asset '{1}'", Base::TypeName<T>(), path));
        return {path, std::move(asset)};
    }

    IResourceService& resources_;
    std::string source_;
};

template <class V>
nlohmann::json WriteValue(const V& value);

template <class Record>
nlohmann::json WriteRecord(const Record& record) {
    nlohmann::json object = nlohmann::json::object();
    Base::ForEachField(record, [&](std::string_view name, const auto& field) {
        object[std::string(name)] = WriteValue(field);
    });
    return object;
}

template <class V>
nlohmann::json WriteValue(const V& value) {
    if constexpr (Base::HasFields<V>) {
        return WriteRecord(value);
    } else if constexpr (Utils::Details::IsList<V>::value) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : value) list.push_back(WriteValue(item));
        return list;
    } else if constexpr (Engine::IsAssetRef<V>::value) {
        return value.path().empty() ? nlohmann::json() : nlohmann::json(value.path());
    } else if constexpr (VectorSize<V>() > 0) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < VectorSize<V>(); ++i) list.push_back(value[i]);
        return list;
    } else if constexpr (std::is_same_v<V, Engine::Color>) {
        return nlohmann::json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_enum_v<V>) {
        return *Utils::TextValue<V>::Format(value);
    } else {
        return nlohmann::json(value);
    }
}

}  // namespace Details

/// Fills `record` from `document`; `source` names the document in errors.
template <class Record>
void ReadSettings(const nlohmann::json& document, Record& record, IResourceService& resources,
                  const std::string& source) {
    Details::SettingsReader(resources, source).ReadRecord(document, record, "");
}

/// The record of the settings asset `path` ("Settings/GameConfig", a .json text asset), its
/// references loaded through `resources`. std::invalid_argument when the asset is missing or a
/// member does not fit; std::runtime_error for malformed JSON.
template <class Record>
Record LoadSettings(IResourceService& resources, const std::string& path) {
    std::optional<nlohmann::json> document = resources.LoadJson(path);
    if (!document) throw std::invalid_argument(fmt::format("{0}: settings asset is missing", path));
    Record record{};
    ReadSettings(*document, record, resources, path);
    return record;
}

/// The JSON of `record`, every declared field written; `ReadSettings` of it gives the record back.
template <class Record>
nlohmann::json WriteSettings(const Record& record) {
    return Details::WriteRecord(record);
}

}  // namespace Quor::Resource
