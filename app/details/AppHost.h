// Everything the application runs in: the engine, the asset store, the window with the screens
// and the debug GUI drawn over the scene, and the application-wide container filled by the
// settings installer and the composition root. Scene 0 (splash) is "Scenes/Splash"; scene 1 is
// the gameplay's "Scenes/Game" with the application's objects of "Scenes/GameScreens" beside it
// (the screens, keyboard turning, the developer overlay). Each load gets a child container
// filled by the installers added for it. Start with `AppHost host(settings)`, `AddSceneInstaller`, then `Run()`.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/window/GameWindow.h"

namespace Engine {
class AssetStore;
class Container;
class DebugGuiHost;
class Runtime;
class SceneContext;
class ScreenLayer;
}  // namespace Engine

namespace Main::App::Details {

struct AppHostSettings {
    Engine::GameWindowSettings display;
    /// Stored settings and other data files; empty: the default folder.
    std::filesystem::path dataDir;
    /// Root of the assets; empty: `Engine::AssetStore::DefaultRoot()`.
    std::filesystem::path assetRoot;
    LaunchOptions launch;
    /// Scene loaded first.
    int firstScene = 0;
};

class AppHost {
public:
    /// Opens the window (or the headless stand-ins), loads the settings asset and fills the
    /// application's container. std::invalid_argument naming the asset when the settings or a
    /// scene cannot be read.
    explicit AppHost(AppHostSettings settings);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    Engine::Runtime& runtime() { return *runtime_; }
    Engine::GameWindow& window() { return *window_; }
    Engine::Container& container() { return *container_; }
    /// The container of the scene loaded last, or null before the first load.
    Engine::Container* sceneContainer() const;
    const std::shared_ptr<Engine::AssetStore>& assets() const { return store_; }

    /// Fills the container of scene `sceneIndex` at each of its loads.
    void AddSceneInstaller(int sceneIndex, std::function<void(Engine::Container&)> installer);
    /// Asks for the first scene; it loads at the start of the next frame.
    void Start();
    /// `Start()`, then the frames until the window closes (or the asked frame count); the exit code.
    int Run();

private:
    AppHostSettings settings_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::AssetStore> store_;
    std::unique_ptr<Engine::GameWindow> window_;
    std::unique_ptr<Engine::ScreenLayer> screens_;
    std::unique_ptr<Engine::DebugGuiHost> gui_;
    std::unique_ptr<Engine::Container> container_;
    std::unique_ptr<Engine::SceneContext> scenes_;
};

}  // namespace Main::App::Details
