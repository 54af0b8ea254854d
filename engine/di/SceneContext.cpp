#include "engine/di/SceneContext.h"

#include "engine/core/Runtime.h"

namespace Engine {

SceneContext::SceneContext(Runtime& runtime, Container& parent) : runtime_(runtime), parent_(parent) {
    SceneManager& scenes = runtime.scenes();
    handlers_.push_back(scenes.AddSceneBuilt([this](const SceneInfo& info) { OnSceneBuilt(info); }));
    handlers_.push_back(scenes.AddSceneFailed([this](const SceneInfo&) { incoming_.reset(); }));
    // The outgoing scene's objects are gone: its container goes, the new scene's takes over.
    handlers_.push_back(scenes.AddSceneEnded([this](const SceneInfo&) { container_ = std::move(incoming_); }));
}

SceneContext::~SceneContext() {
    Runtime* runtime = runtime_.get();
    if (runtime == nullptr) {
        return;
    }
    if (container_) {
        runtime->scenes().EndScene();
    }
    for (int id : handlers_) {
        runtime->scenes().RemoveHandler(id);
    }
}

void SceneContext::AddInstaller(int sceneIndex, Installer installer) {
    if (!installer) {
        throw std::invalid_argument("installer");
    }
    installers_[sceneIndex].push_back(std::move(installer));
}

void SceneContext::OnSceneBuilt(const SceneInfo& info) {
    Scene& scene = runtime_->scene();
    incoming_ = std::make_unique<Container>(parent_);
    incoming_->scene_set(&scene);
    if (auto found = installers_.find(info.index); found != installers_.end()) {
        for (const Installer& install : found->second) {
            install(*incoming_);
        }
    }
    // Objects that survived the load were injected when they were made, and the outgoing
    // scene's objects belong to the current container: only the new ones are injected here.
    std::vector<GameObject*> roots;
    for (const WeakRef<GameObject>& root : runtime_->scenes().incomingRoots()) {
        if (root && !scene.SurvivesLoad(*root)) {
            roots.push_back(root.get());
        }
    }
    incoming_->InjectGameObjects(roots);
}

}  // namespace Engine
