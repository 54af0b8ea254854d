// Scenes by index and their loading: a load replaces the current scene between frames, keeps
// the objects marked to survive and notifies listeners. Start with `AddScene` and `LoadScene`.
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

namespace Engine {

class Scene;
class Template;

/// What listeners learn about a loaded scene.
struct SceneInfo {
    int index = -1;
    std::string name;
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
    /// place to inject them). Returns an id for `RemoveHandler`.
    int AddSceneBuilt(SceneHandler handler);
    /// Called after the new scene's creation callbacks ran.
    int AddSceneLoaded(SceneHandler handler);
    void RemoveHandler(int id);

    /// Performs a pending load; the runtime calls this between frames.
    void ApplyPendingLoad();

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

    Scene& scene_;
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    SceneInfo active_;
    std::vector<Handler> built_;
    std::vector<Handler> loaded_;
    int nextHandlerId_ = 1;
};

}  // namespace Engine
