#include "engine/di/SceneContext.h"

#include "engine/core/Runtime.h"

namespace Engine {

SceneContext::SceneContext(Runtime& runtime, Container& parent) : runtime_(runtime), parent_(parent) {
    handler_ = runtime_.scenes().AddSceneBuilt([this](const SceneInfo& info) { OnSceneBuilt(info); });
}

SceneContext::~SceneContext() { runtime_.scenes().RemoveHandler(handler_); }

void SceneContext::AddInstaller(int sceneIndex, Installer installer) {
    if (!installer) {
        throw std::invalid_argument("installer");
    }
    installers_[sceneIndex].push_back(std::move(installer));
}

void SceneContext::OnSceneBuilt(const SceneInfo& info) {
    Scene& scene = runtime_.scene();
    container_ = std::make_unique<Container>(parent_);
    container_->scene_set(&scene);
    if (auto found = installers_.find(info.index); found != installers_.end()) {
        for (const Installer& install : found->second) {
            install(*container_);
        }
    }
    // The objects that survived the load were injected when they were made.
    for (GameObject* root : scene.roots()) {
        if (!scene.SurvivesLoad(*root)) {
            container_->InjectGameObject(*root);
        }
    }
}

}  // namespace Engine
