// Everything the application runs in: the engine, the asset store, the window with the screens
// and the debug GUI drawn over the scene, and the application-wide container filled by the
// settings installer and the composition root. Scene 0 (splash) is "Scenes/Splash"; scene 1 is
// the gameplay's "Scenes/Game" with the application's objects of "Scenes/GameScreens" beside it
// (the screens, keyboard turning, the developer overlay). Each load gets a child container
// filled by the installers added for it. Start with `AppHost host(settings)`, `AddSceneInstaller`, then `Run()`.
//
// When the first scene or the game scene does not load, the run cannot go on: `loadFailure()`
// says why, and the run either ends at once or, in a window, shows the error screen
// (`LoadErrorScreen`) until the player closes it; either way `Run()` answers 1.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "engine/window/GameWindow.h"

namespace Engine {
class AssetStore;
class Container;
class DebugGuiHost;
class ISettingsFile;
class Runtime;
class SceneContext;
struct SceneInfo;
class ScreenLayer;
}  // namespace Engine

namespace Main::App::Details {

/// What a run does when the first scene or the game scene does not load.
enum class OnLoadFailure {
    /// Ends after the frame (headless runs, demos, replays, screenshots, counted frames).
    Stop,
    /// Shows the error screen in the window (headless: ends as `Stop`).
    ShowErrorScreen,
};

struct AppHostSettings {
    Engine::GameWindowSettings display;
    /// Stored settings and other data files; empty: the default folder.
    std::filesystem::path dataDir;
    /// Where the stored settings live instead of the data folder's settings.json (tests: a failing disk).
    std::shared_ptr<Engine::ISettingsFile> settingsFile;
    /// Root of the assets; empty: `Engine::AssetStore::DefaultRoot()`.
    std::filesystem::path assetRoot;
    LaunchOptions launch;
    /// Scene loaded first.
    int firstScene = 0;
    /// A player's window: where and how large it was left is read from the stored settings
    /// (unless a size was asked for) and kept there when the run ends.
    bool rememberWindow = false;
    OnLoadFailure onLoadFailure = OnLoadFailure::Stop;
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
    /// The screens drawn over the scene: their pointer and their keyboard and controller focus.
    Engine::ScreenLayer& screens() { return *screens_; }
    /// The container of the scene loaded last, or null before the first load.
    Engine::Container* sceneContainer() const;
    const std::shared_ptr<Engine::AssetStore>& assets() const { return store_; }

    /// Fills the container of scene `sceneIndex` at each of its loads.
    void AddSceneInstaller(int sceneIndex, std::function<void(Engine::Container&)> installer);
    /// Asks for the first scene; it loads at the start of the next frame.
    void Start();
    /// `Start()`, then the frames until the window closes (or the asked frame count); the exit
    /// code: 1 when a scene the run needs did not load.
    int Run();
    /// Why the run cannot go on ("scene 'Game' did not load: ..." naming the file, object and
    /// field), or empty while every load the run needs succeeded.
    const std::string& loadFailure() const { return loadFailure_; }

private:
    /// Remembers the window's place, size and fullscreen in the stored settings.
    void KeepWindow();
    void OnLoadFailed(const Engine::SceneInfo& scene);

    AppHostSettings settings_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::AssetStore> store_;
    std::unique_ptr<Engine::GameWindow> window_;
    std::unique_ptr<Engine::ScreenLayer> screens_;
    std::unique_ptr<Engine::DebugGuiHost> gui_;
    std::unique_ptr<Engine::Container> container_;
    std::unique_ptr<Engine::SceneContext> scenes_;
    int errorScene_ = -1;
    std::string loadFailure_;
};

}  // namespace Main::App::Details
