// Per-scene containers: each time a scene loads, a fresh child of the application's container
// is filled by that scene's installers, and every object the scene brought is injected from it
// before its creation callbacks. Start with `AddInstaller(sceneIndex, installer)`.
// When an installer or an injection fails, the load fails whole: the scene before it keeps its
// container. A scene's container ends after the scene's objects, never before.
//
//   Engine::SceneContext scenes(runtime, appContainer);
//   scenes.AddInstaller(1, [](Engine::Container& c) { c.BindSingle<TickControl>(); });
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"

namespace Engine {

class Runtime;
struct SceneInfo;

class SceneContext {
public:
    using Installer = std::function<void(Container&)>;

    /// Follows `runtime`'s scene loads; `parent` (the application's container) must outlive it.
    SceneContext(Runtime& runtime, Container& parent);
    /// Ends the current scene first (its objects may reach the container as they go), unless
    /// the runtime ended it already.
    ~SceneContext();
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    /// Runs `installer` into the container of scene `sceneIndex` at each of its loads, after
    /// the installers added before it.
    void AddInstaller(int sceneIndex, Installer installer);
    /// The container of the scene loaded last, or nullptr before the first load.
    Container* container() const { return container_.get(); }

private:
    void OnSceneBuilt(const SceneInfo& info);

    WeakRef<Runtime> runtime_;
    Container& parent_;
    std::map<int, std::vector<Installer>> installers_;
    std::unique_ptr<Container> container_;
    std::unique_ptr<Container> incoming_;  // the container of a scene being loaded
    std::vector<int> handlers_;
};

}  // namespace Engine
