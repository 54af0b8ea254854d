#include "app/details/AppHost.h"

#include <fmt/format.h>

#include "app/details/AppComponents.h"
#include "app/details/AppComposition.h"
#include "app/details/GameApp.h"
#include "app/details/LoadErrorScreen.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/debuggui/DebugGuiHost.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/render/AntiAliasing.h"
#include "engine/render/Image.h"
#include "engine/settings/ISettingsFile.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/settings/StoredSettings.h"
#include "engine/window/IWindow.h"
#include "engine/window/WindowHost.h"
#include "engine/window/WindowPlacement.h"
#include "game/details/GameInstaller.h"

namespace Main::App::Details {
namespace {

// The launcher's own icon file at the size window managers ask for most.
constexpr const char* kWindowIcon = "Icons/ringfall-64.png";

// A window without its icon still plays: the missing file is named and the game goes on.
std::shared_ptr<const Engine::Image> LoadWindowIcon(const std::filesystem::path& file) {
    try {
        return std::make_shared<const Engine::Image>(Engine::Image::Load(file));
    } catch (const std::runtime_error& error) {
        Engine::Log::Warning("AppHost", "the window has no icon: {0}", error.what());
        return nullptr;
    }
}

// The kept window comes back where the player left it; a size asked for on the command line
// wins over the kept one, and asked fullscreen over a kept windowed one.
void RestoreWindow(const Engine::StoredSettings& stored, Engine::WindowSettings& window) {
    const auto kept = Engine::WindowPlacement::Load(stored);
    if (!kept) {
        return;
    }
    if (window.fitToDisplay) {
        window.rect = kept->rect;
    }
    window.fullscreen = window.fullscreen || kept->fullscreen;
}

}  // namespace

AppHost::AppHost(AppHostSettings settings)
    : settings_(std::move(settings)),
      runtime_(std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{settings_.dataDir})),
      store_(OpenAppAssets(settings_.assetRoot)) {
    Engine::FontLibrary::UseShippedFonts(store_->root() / kFontFolder);
    if (settings_.settingsFile) {
        runtime_->UseSettingsFile(settings_.settingsFile);
    }
    RegisterAppComponents();

    if (!settings_.display.window.icon) {
        settings_.display.window.icon = LoadWindowIcon(store_->root() / kWindowIcon);
    }
    if (settings_.rememberWindow) {
        RestoreWindow(runtime_->settings(), settings_.display.window);
    }
    if (!settings_.display.headless) {
        settings_.display.antiAliasing = Engine::AntiAliasing::Load(runtime_->settings());
    }
    window_ = std::make_unique<Engine::GameWindow>(*runtime_, settings_.display);
    screens_ = std::make_unique<Engine::ScreenLayer>(*runtime_);
    gui_ = std::make_unique<Engine::DebugGuiHost>(*runtime_);
    window_->host().AddOverlay(screens_->drawList());
    window_->host().AddOverlay(gui_->lastDrawList());

    container_ = std::make_unique<Engine::Container>();
    ComposeApplication(*container_, store_, settings_.launch);

    runtime_->scenes().AddScene("Splash", LoadSceneAsset(*store_, kSplashScene));
    // The game scene is the gameplay's scene with the application's own objects beside it.
    runtime_->scenes().AddScene("Game", [game = LoadSceneAsset(*store_, kGameScene),
                                         screens = LoadSceneAsset(*store_, kGameScreens)](Engine::Scene& scene) {
        scene.InstantiateAll(*game);
        scene.InstantiateAll(*screens);
    });
    errorScene_ = runtime_->scenes().AddScene(
        "LoadError", [this](Engine::Scene& scene) { LoadErrorScreen::Build(scene, loadFailure_); });
    runtime_->scenes().AddSceneFailed([this](const Engine::SceneInfo& scene) { OnLoadFailed(scene); });
    scenes_ = std::make_unique<Engine::SceneContext>(*runtime_, *container_);
    scenes_->AddInstaller(static_cast<int>(SceneType::Game), &Game::Details::GameInstaller::Install);
}

void AppHost::OnLoadFailed(const Engine::SceneInfo& scene) {
    // Another scene failing leaves the one that stands playable; without a first scene, or
    // without the game, there is nothing left to play.
    const bool needed = runtime_->scenes().activeSceneIndex() < 0 || scene.index == static_cast<int>(SceneType::Game);
    if (!needed && scene.index != errorScene_) {
        return;
    }
    if (loadFailure_.empty()) {
        loadFailure_ = fmt::format("scene '{0}' did not load: {1}", scene.name, scene.error);
    }
    if (settings_.onLoadFailure == OnLoadFailure::ShowErrorScreen && !window_->headless() &&
        scene.index != errorScene_) {
        runtime_->scenes().LoadScene(errorScene_);
    } else {
        runtime_->Quit();
    }
}

AppHost::~AppHost() {
    // Scene objects go before the containers that injected them.
    scenes_.reset();
    // Left to the reverse order of declaration, container_ would be destroyed before runtime_.
    runtime_.reset();
}

Engine::Container* AppHost::sceneContainer() const { return scenes_->container(); }

void AppHost::AddSceneInstaller(int sceneIndex, std::function<void(Engine::Container&)> installer) {
    scenes_->AddInstaller(sceneIndex, std::move(installer));
}

void AppHost::Start() { runtime_->scenes().LoadScene(settings_.firstScene); }

int AppHost::Run() {
    Start();
    const int code = window_->Run();
    KeepWindow();
    return loadFailure_.empty() ? code : 1;
}

void AppHost::KeepWindow() {
    const auto placement = window_->window().placement();
    if (!settings_.rememberWindow || !placement) {
        return;
    }
    Engine::StoredSettings& stored = runtime_->settings();
    Engine::WindowPlacement::Keep(stored, *placement);
    stored.Save();
}

}  // namespace Main::App::Details
