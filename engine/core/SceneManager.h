// Scenes by index and their loading: a load replaces the current scene between frames, keeps
// the objects marked to survive and notifies listeners. Start with `AddScene` and `LoadScene`.
//
// A load is whole or nothing: the new scene is built and its built handlers run (injection)
// while the current scene still stands, hidden from every lookup (`Scene::Find`,
// `FindObjectOfType`...) so that the new scene finds only its own objects; only when all of
// that succeeded does the current scene end, and then the new objects' creation callbacks
// run. When building or a built handler throws, the new objects go without a callback, the
// current scene keeps running, one error is logged and the failed handlers hear of it.
//
//   runtime.scenes().AddScene("Splash", [](Engine::Scene& scene) { scene.CreateGameObject("Logo"); });
//   runtime.scenes().LoadScene(0);   // takes effect before the next frame's callbacks
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WeakRef.h"

namespace Engine {

class GameObject;
class Scene;
class Template;

/// What listeners learn about a loaded scene.
struct SceneInfo {
    int index = -1;
    std::string name;
    /// Why the load failed, as logged (only the failed handlers hear one).
    std::string error;
};

class SceneManager {
public:
    /// Builds a scene's objects into the (emptied) scene.
    using SceneBuilder = std::function<void(Scene&)>;
    using SceneHandler = std::function<void(const SceneInfo&)>;

    explicit SceneManager(Scene& scene) : scene_(scene) {}

    /// Appends a scene; returns its index (0 for the first).
    int AddScene(std::string name, SceneBuilder build);
    /// Appends a scene built from a scene template (every top-level tree of it).
    int AddScene(std::string name, std::shared_ptr<const Template> scene);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    /// Index of the scene loaded last; -1 before the first load.
    int activeSceneIndex() const { return active_.index; }
    const SceneInfo& activeScene() const { return active_; }

    /// Asks for the scene of that index to replace the current one at the end of this frame
    /// (a later request in the same frame wins). std::out_of_range for an unknown index.
    void LoadScene(int index);
    /// The same by name; std::out_of_range when no scene has that name.
    void LoadScene(std::string_view name);
    bool loadPending() const { return pending_.has_value(); }

    /// Called once the new scene's objects exist, before their creation callbacks run (the
    /// place to inject them: `incomingRoots()`); the current scene's objects are still there.
    /// A handler that throws fails the load. Returns an id for `RemoveHandler`.
    int AddSceneBuilt(SceneHandler handler);
    /// While the built handlers run: the top-level objects the new scene brought, in order.
    const std::vector<WeakRef<GameObject>>& incomingRoots() const { return incoming_; }
    /// Called after the new scene's creation callbacks ran.
    int AddSceneLoaded(SceneHandler handler);
    /// Called when a load failed, after its objects were removed, with the reason in
    /// `SceneInfo::error`; the scene before it stays (none, when the first load failed).
    int AddSceneFailed(SceneHandler handler);
    /// Called once the objects of the scene that ends (all but the survivors) are destroyed, with
    /// that scene (index -1 at the first load): at every load that succeeded, before the new
    /// scene's creation callbacks, and at `EndScene`.
    int AddSceneEnded(SceneHandler handler);
    void RemoveHandler(int id);

    /// Performs a pending load; the runtime calls this between frames.
    void ApplyPendingLoad();
    /// Destroys the current scene's objects (not the survivors) and tells the ended handlers;
    /// the runtime calls this first when it shuts down. Does nothing when no scene is loaded.
    void EndScene();

private:
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    struct Handler {
        int id;
        SceneHandler call;
    };
    static void Notify(const std::vector<Handler>& handlers, const SceneInfo& info);
    /// Builds scene `index` beside the current one (whose `outgoing` trees no lookup finds
    /// meanwhile) and runs the built handlers; false (after removing what it built and logging
    /// why) when that failed.
    bool BuildBeside(const SceneInfo& incoming, const std::vector<WeakRef<GameObject>>& outgoing);

    Scene& scene_;
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    SceneInfo active_;
    std::vector<Handler> built_;
    std::vector<Handler> loaded_;
    std::vector<Handler> failed_;
    std::vector<WeakRef<GameObject>> incoming_;
    std::vector<Handler> ended_;
    int nextHandlerId_ = 1;
};

}  // namespace Engine
