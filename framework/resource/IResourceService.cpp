#include "framework/resource/IResourceService.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Template.h"
#include "framework/utils/TypeUtil.h"

namespace Quor::Resource {

std::shared_ptr<Engine::Template> IResourceService::LoadBehaviour(const std::string& name) {
    return Load<Engine::Template>(setting().behaviourDirectory + name);
}

std::shared_ptr<Engine::Template> IResourceService::LoadPrefab(const std::string& name) {
    return Load<Engine::Template>(name);
}

bool IResourceService::TryLoadPrefab(const std::string& name, std::shared_ptr<Engine::Template>& prefab) {
    return TryLoad(name, prefab);
}

std::size_t IResourceService::SpriteIndex(std::string_view rest, std::size_t count) {
    std::string_view digits = rest.substr(0, rest.find(':'));
    int index = Utils::TypeUtil::FromString<int>(digits);
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range(fmt::format("index {0} is outside the {1} sprites of the sheet", index, count));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace Quor::Resource
