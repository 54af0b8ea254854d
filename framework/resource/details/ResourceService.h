// The resource service over the engine's asset store: one cache entry per path loaded.
// Start with the constructor; everything else is `IResourceService`.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/AssetStore.h"
#include "framework/resource/IResourceService.h"
#include "framework/resource/ResourceSetting.h"

namespace Quor::Resource::Details {

class ResourceService : public IResourceService {
public:
    /// Reads assets through `store`; `setting` gives the behaviour template folder.
    ResourceService(std::shared_ptr<const Engine::AssetStore> store, ResourceSetting setting);

    std::shared_ptr<const pugi::xml_node> LoadXML(const std::string& name) override;
    std::optional<nlohmann::json> LoadJson(const std::string& name) override;
    const ResourceSetting& setting() const override { return setting_; }

    /// An object template, like `LoadPrefab`.
    std::shared_ptr<Engine::Template> GetModel(const std::string& name) { return LoadPrefab(name); }

protected:
    std::shared_ptr<void> LoadAsset(std::type_index kind, const std::string& name, bool quiet) override;
    std::optional<std::vector<std::shared_ptr<void>>> LoadAllAssets(std::type_index kind,
                                                                    const std::string& path) override;

private:
    struct CacheEntry {
        std::type_index kind;
        std::shared_ptr<void> asset;
    };

    const CacheEntry* Cached(std::type_index kind, const std::string& name) const;
    /// The text of the text asset `name`, empty when it is missing (after the load error).
    std::string LoadText(const std::string& name);

    std::shared_ptr<const Engine::AssetStore> store_;
    ResourceSetting setting_;
    std::unordered_map<std::string, CacheEntry> caches_;
};

}  // namespace Quor::Resource::Details
