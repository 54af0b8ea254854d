#include "framework/resource/details/ResourceService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <stdexcept>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "framework/utils/XmlUtil.h"

namespace Quor::Resource::Details {
namespace {

constexpr std::string_view kTag = "ResourceService";

/// A root element that keeps its document alive.
struct ParsedXml {
    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_node root;
};

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

}  // namespace

ResourceService::ResourceService(std::shared_ptr<const Engine::AssetStore> store, ResourceSetting setting)
    : store_(std::move(store)), setting_(std::move(setting)) {
    // The check reads the member because the parameter has already been moved from.
    if (!store_) throw std::invalid_argument("store");
}

// A cached asset is a `shared_ptr<void>`, so the recorded kind alone tells what it points to. A
// path first loaded as one kind therefore throws when asked for as another.
const ResourceService::CacheEntry* ResourceService::Cached(std::type_index kind, const std::string& name) const {
    auto found = caches_.find(name);
    if (found == caches_.end()) return nullptr;
    if (found->second.kind != kind) {
        throw std::logic_error(fmt::format("Resource {0} was loaded as {1}, not as {2}", name,
                                           store_->KindName(found->second.kind), store_->KindName(kind)));
    }
    return &found->second;
}

std::shared_ptr<void> ResourceService::LoadAsset(std::type_index kind, const std::string& name, bool quiet) {
    if (const CacheEntry* entry = Cached(kind, name)) return entry->asset;
    std::shared_ptr<void> asset = store_->LoadAsset(kind, name);
    // A failure is not cached, so the next call asks the store again. `quiet` silences only this
    // log line; a clash of kinds in `Cached` still throws.
    if (!asset) {
        if (!quiet) Engine::Log::Error(kTag, "Resource<{0}> load Failed : {1}", store_->KindName(kind), name);
        return nullptr;
    }
    caches_.emplace(name, CacheEntry{kind, asset});
    return asset;
}

std::optional<std::vector<std::shared_ptr<void>>> ResourceService::LoadAllAssets(std::type_index kind,
                                                                                 const std::string& path) {
    if (caches_.count(path) != 0) {
        // The cache holds single assets only; a folder path never names one.
        throw std::logic_error(fmt::format("Resource {0} is a single {1}, not a folder", path,
                                           store_->KindName(caches_.at(path).kind)));
    }
    // The list is handed on without caching. Only an absent result is logged, not an empty list.
    auto assets = store_->LoadAllAssets(kind, path);
    if (!assets) Engine::Log::Error(kTag, "Resource<{0}> load Failed : {1}", store_->KindName(kind), path);
    return assets;
}

std::string ResourceService::LoadText(const std::string& name) {
    auto text = Load<Engine::TextAsset>(name);
    return text ? text->text : std::string();
}

std::shared_ptr<const pugi::xml_node> ResourceService::LoadXML(const std::string& name) {
    std::string text = LoadText(name);
    // Missing and blank texts both end here as null.
    if (IsBlank(text)) return nullptr;
    // Parsed untrimmed: the parser skips the white space around the root, and line numbers in
    // its errors stay those of the file.
    auto parsed = std::make_shared<ParsedXml>();
    parsed->document = Utils::XmlUtil::CreateDocument(text, name);
    parsed->root = parsed->document->document_element();
    if (!parsed->root) throw std::runtime_error(fmt::format("{0}: no root element", name));
    // The pointer addresses `root` but shares ownership of the whole `ParsedXml`. The document
    // thus lives as long as the caller's node, which is only a handle into it.
    return std::shared_ptr<const pugi::xml_node>(parsed, &parsed->root);
}

std::optional<nlohmann::json> ResourceService::LoadJson(const std::string& name) {
    auto text = Load<Engine::TextAsset>(name);
    // Only a missing asset gives nullopt; an empty text reaches the parser and throws.
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(text->text);
    } catch (const nlohmann::json::exception& error) {  // also out_of_range: a number too large
        throw std::runtime_error(fmt::format("{0}: {1}", name, error.what()));
    }
}

}  // namespace Quor::Resource::Details
