#include "engine/core/SceneManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

int SceneManager::AddScene(std::string name, SceneBuilder build) {
    if (!build) {
        throw std::invalid_argument("build");
    }
    scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::AddScene(std::string name, std::shared_ptr<const Template> scene) {
    if (!scene) {
        throw std::invalid_argument("scene");
    }
    return AddScene(std::move(name), [scene](Scene& target) { target.InstantiateAll(*scene); });
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        throw std::out_of_range("scene index " + std::to_string(index) + " (there are " +
                                std::to_string(sceneCount()) + " scenes)");
    }
    pending_ = index;
}

void SceneManager::LoadScene(std::string_view name) {
    for (int index = 0; index < sceneCount(); ++index) {
        if (scenes_[static_cast<std::size_t>(index)].name == name) {
            pending_ = index;
            return;
        }
    }
    throw std::out_of_range("no scene named '" + std::string(name) + "'");
}

int SceneManager::AddSceneBuilt(SceneHandler handler) {
    built_.push_back({nextHandlerId_, std::move(handler)});
    return nextHandlerId_++;
}

int SceneManager::AddSceneLoaded(SceneHandler handler) {
    loaded_.push_back({nextHandlerId_, std::move(handler)});
    return nextHandlerId_++;
}

void SceneManager::RemoveHandler(int id) {
    std::erase_if(built_, [id](const Handler& handler) { return handler.id == id; });
    std::erase_if(loaded_, [id](const Handler& handler) { return handler.id == id; });
}

void SceneManager::Notify(const std::vector<Handler>& handlers, const SceneInfo& info) {
    // Copied: a handler may add or remove handlers.
    const std::vector<Handler> calls = handlers;
    for (const Handler& handler : calls) {
        handler.call(info);
    }
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) {
        return;
    }
    const int index = *pending_;
    pending_.reset();
    scene_.DestroyAllButSurvivors();
    scene_.runtime().time().MarkLevelLoaded();
    const Entry& entry = scenes_[static_cast<std::size_t>(index)];
    active_ = {index, entry.name};
    {
        auto hold = scene_.HoldCreation();
        entry.build(scene_);
        Notify(built_, active_);
    }
    Notify(loaded_, active_);
}

}  // namespace Engine
