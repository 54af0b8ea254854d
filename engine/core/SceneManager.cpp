#include "engine/core/SceneManager.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
/// Top-level objects of `scene` that were not among `before`, in creation order.
std::vector<GameObject*> RootsAddedSince(const Scene& scene, const std::vector<WeakRef<GameObject>>& before) {
    // The weak references are read now, not when they were taken, so a root destroyed meanwhile
    // cannot hide a new object that was given the same address.
    std::unordered_set<const GameObject*> old;
    for (const auto& object : before) {
        old.insert(object.get());
    }
    std::vector<GameObject*> added;
    for (GameObject* root : scene.roots()) {
        if (old.count(root) == 0) {
            added.push_back(root);
        }
    }
    return added;
}
}  // namespace

int SceneManager::AddScene(std::string name, SceneBuilder build) {
    if (!build) {
        throw std::invalid_argument("build");
    }
    scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::AddScene(std::string name, std::shared_ptr<const Template> scene) {
    // The lambda below is never empty, so the check in the other overload would not notice a null
    // template.
    if (!scene) {
        throw std::invalid_argument("scene");
    }
    // The captured pointer keeps the template alive as long as the entry, so the scene can be
    // loaded repeatedly.
    return AddScene(std::move(name), [scene](Scene& target) { target.InstantiateAll(*scene); });
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        throw std::out_of_range("scene index " + std::to_string(index) + " (there are " +
                                std::to_string(sceneCount()) + " scenes)");
    }
    pending_ = index;
}

// Names may repeat: with scenes A, B, A, the name A picks index 0. An unknown name throws before
// `pending_` is touched, so an earlier request stands.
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
    // One counter numbers the handlers of all four lists, so `RemoveHandler` can search every list
    // by id without removing a handler of another kind.
    built_.push_back({nextHandlerId_, std::move(handler)});
    return nextHandlerId_++;
}

int SceneManager::AddSceneLoaded(SceneHandler handler) {
    loaded_.push_back({nextHandlerId_, std::move(handler)});
    return nextHandlerId_++;
}

int SceneManager::AddSceneFailed(SceneHandler handler) {
    failed_.push_back({nextHandlerId_, std::move(handler)});
    return nextHandlerId_++;
}

int SceneManager::AddSceneEnded(SceneHandler handler) {
    ended_.push_back({nextHandlerId_, std::move(handler)});
    return nextHandlerId_++;
}

void SceneManager::RemoveHandler(int id) {
    for (auto* handlers : {&built_, &loaded_, &failed_, &ended_}) {
        std::erase_if(*handlers, [id](const Handler& handler) { return handler.id == id; });
    }
}

void SceneManager::Notify(const std::vector<Handler>& handlers, const SceneInfo& info) {
    // Copied: a handler may add or remove handlers.
    const std::vector<Handler> calls = handlers;
    // Because of the copy, a handler removed during this round is still called, and one added is
    // first called in the next round.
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
    const SceneInfo incoming{index, scenes_[static_cast<std::size_t>(index)].name, {}};
    {
        // The new objects' creation callbacks wait until the current scene has ended.
        auto hold = scene_.HoldCreation();
        std::vector<WeakRef<GameObject>> outgoing;
        for (GameObject* root : scene_.roots()) {
            if (!scene_.SurvivesLoad(*root)) {
                outgoing.emplace_back(*root);
            }
        }
        if (!BuildBeside(incoming, outgoing)) {
            return;
        }
        scene_.DestroyLeaving(outgoing);
        const SceneInfo ended = active_;
        active_ = incoming;
        scene_.runtime().time().MarkLevelLoaded();
        Notify(ended_, ended);
    }
    Notify(loaded_, active_);
}

bool SceneManager::BuildBeside(const SceneInfo& incoming, const std::vector<WeakRef<GameObject>>& outgoing) {
    const std::vector<GameObject*> roots = scene_.roots();
    const std::vector<WeakRef<GameObject>> before(roots.begin(), roots.end());
    // Injection looks objects up by name and type: it must not find the scene it replaces.
    scene_.HideFromLookup(outgoing, true);
    try {
        scenes_[static_cast<std::size_t>(incoming.index)].build(scene_);
        const std::vector<GameObject*> added = RootsAddedSince(scene_, before);
        incoming_.assign(added.begin(), added.end());
        Notify(built_, incoming);
        incoming_.clear();
        scene_.HideFromLookup(outgoing, false);
        return true;
    } catch (const std::exception& error) {
        incoming_.clear();
        scene_.HideFromLookup(outgoing, false);
        // Objects made to survive (an application object built on a first request) stay: what
        // made them still holds them.
        const std::vector<GameObject*> added = RootsAddedSince(scene_, before);
        for (const WeakRef<GameObject>& root : std::vector<WeakRef<GameObject>>(added.begin(), added.end())) {
            if (GameObject* alive = root.get(); alive != nullptr && !scene_.SurvivesLoad(*alive)) {
                scene_.DestroyImmediate(*alive);
            }
        }
        scene_.Compact();
        Log::Error("SceneManager", "scene '{0}' ({1}) did not load, the current scene stays: {2}", incoming.name,
                   incoming.index, error.what());
        SceneInfo failed = incoming;
        failed.error = error.what();
        Notify(failed_, failed);
        return false;
    }
}

void SceneManager::EndScene() {
    if (active_.index < 0) {
        return;
    }
    const SceneInfo ended = active_;
    scene_.DestroyAllButSurvivors();
    // Reset before the handlers run, so they see index -1 and a nested `EndScene` returns at once.
    active_ = {};
    Notify(ended_, ended);
}

}  // namespace Engine
