// Cached loading of the assets stored with the application, by relative path without extension.
// Start with `Load<T>`; every asset kind the engine's asset store has a loader for works here.
// (`LoadJson` and `LoadXML` callers include the parser's header themselves.)
//
//   auto clip = resources.Load<Engine::AudioClip>("Audios/hit");    // null (and an error line) if missing
//   auto ball = resources.LoadPrefab("Prefabs/Game/Ball");          // an object template (Engine::Template)
//   auto records = resources.LoadXML("Info/HelixLevelInfo");        // root element or null
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "framework/resource/ResourceSetting.h"

namespace Engine {
class Template;
}
namespace pugi {
class xml_node;
}

namespace Quor::Resource {

class IResourceService {
public:
    virtual ~IResourceService() = default;

    /// The asset of kind T at `name`, loaded once and kept. A missing asset logs
    /// "Resource<{0}> load Failed : {1}" and gives null; failures are not cached. A path cached
    /// as another kind throws std::logic_error; a path outside the asset root std::invalid_argument.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(LoadAsset(typeid(T), name, false));
    }

    /// `Load` of a sound clip.
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& name) { return Load<Engine::AudioClip>(name); }

    /// As `Load` without the log line: false (and null `obj`) when the asset is missing.
    template <class T>
    bool TryLoad(const std::string& name, std::shared_ptr<T>& obj) {
        obj = std::static_pointer_cast<T>(LoadAsset(typeid(T), name, true));
        return obj != nullptr;
    }

    /// The object template at `behaviourDirectory` + `name`, cached under that full path.
    std::shared_ptr<Engine::Template> LoadBehaviour(const std::string& name);
    /// `Load<T>` of `behaviourDirectory` + `name`, for an asset kind other than templates.
    template <class T>
    std::shared_ptr<T> LoadBehaviour(const std::string& name) {
        return Load<T>(setting().behaviourDirectory + name);
    }

    /// The object template at `name` (no prefix). Its components exist once it is instantiated
    /// (`Scene::Instantiate`, `Container::InstantiatePrefabForComponent<T>`).
    std::shared_ptr<Engine::Template> LoadPrefab(const std::string& name);
    /// As `LoadPrefab` without the log line: false (and null `prefab`) when it is missing.
    bool TryLoadPrefab(const std::string& name, std::shared_ptr<Engine::Template>& prefab);

    /// Every asset of kind T under the folder `path`, not cached; none (with the load error) when
    /// there is no such folder.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAll(const std::string& path) {
        auto assets = LoadAllAssets(typeid(T), path);
        if (!assets) return std::nullopt;
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(assets->size());
        for (auto& asset : *assets) typed.push_back(std::static_pointer_cast<T>(std::move(asset)));
        return typed;
    }

    /// "sheet:index" gives the sprite at that index of `LoadAll<T>("sheet")`; a plain name is a
    /// cached single load. A bad index logs "failed to load sprite {0} : {1}" and gives null.
    template <class T>
    std::shared_ptr<T> LoadSprite(const std::string& name) {
        std::size_t colon = name.find(':');
        if (colon == std::string::npos) return Load<T>(name);
        try {
            return SpriteAt<T>(name.substr(0, colon), name.substr(colon + 1));
        } catch (const std::exception& error) {
            Engine::Log::Warning("ResourceService", "failed to load sprite {0} : {1}", name, error.what());
            return nullptr;
        }
    }

    /// The root element of the text asset `name` parsed as XML (it keeps its document alive);
    /// null when the text is missing or only white space. Malformed XML throws
    /// std::runtime_error naming `name` and the line.
    virtual std::shared_ptr<const pugi::xml_node> LoadXML(const std::string& name) = 0;

    /// The text asset `name` parsed as JSON; none when missing. Malformed JSON throws
    /// std::runtime_error naming `name`.
    virtual std::optional<nlohmann::json> LoadJson(const std::string& name) = 0;

    virtual const ResourceSetting& setting() const = 0;

protected:
    /// Kind-erased cached load behind `Load` and `TryLoad`.
    virtual std::shared_ptr<void> LoadAsset(std::type_index kind, const std::string& name, bool quiet) = 0;
    /// Kind-erased `LoadAll`.
    virtual std::optional<std::vector<std::shared_ptr<void>>> LoadAllAssets(std::type_index kind,
                                                                            const std::string& path) = 0;

private:
    /// The decimal index before any further ":" part; throws for text that is no index or an
    /// index at or past `count`.
    static std::size_t SpriteIndex(std::string_view rest, std::size_t count);

    template <class T>
    std::shared_ptr<T> SpriteAt(const std::string& sheet, std::string_view rest) {
        auto sprites = LoadAll<T>(sheet);
        if (!sprites) throw std::runtime_error(fmt::format("no sprites under {0}", sheet));
        return (*sprites)[SpriteIndex(rest, sprites->size())];
    }
};

}  // namespace Quor::Resource

