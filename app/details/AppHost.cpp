#include "app/details/AppHost.h"

#include <stdexcept>

#include "app/details/AppComponents.h"
#include "app/details/AppConfigInstaller.h"
#include "app/details/GameApp.h"
#include "app/details/ProjectInstaller.h"
#include "app/details/WindowIcon.h"
#include "engine/assets/AssetStore.h"
#include "game/BhvTags.h"
#include "game/details/GameInstaller.h"
#include "engine/audio/AudioAssets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/debuggui/DebugGuiHost.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/render/RenderAssets.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/window/WindowHost.h"
#include "framework/resource/SettingsAsset.h"
#include "framework/resource/details/ResourceService.h"

namespace Main::App::Details {
namespace {

constexpr int kIconPixels = 64;

std::shared_ptr<Engine::AssetStore> OpenAssets(const std::filesystem::path& root) {
    auto store = std::make_shared<Engine::AssetStore>(root.empty() ? Engine::AssetStore::DefaultRoot() : root);
    Engine::Template::RegisterLoader(*store);
    Engine::RegisterAudioAssets(*store);
    Engine::RegisterRenderAssets(*store);
    Engine::ScreenMarkup::RegisterLoader(*store);
    return store;
}

// The settings asset is read before any service exists, through a resource service of its own
// over the same store.
std::shared_ptr<const AppConfig> LoadAppConfig(const std::shared_ptr<Engine::AssetStore>& store) {
    Quor::Resource::Details::ResourceService resources(store, {});
    return std::make_shared<const AppConfig>(Quor::Resource::LoadSettings<AppConfig>(resources, AppHost::kAppConfigAsset));
}

std::shared_ptr<const Engine::Template> LoadScene(const Engine::AssetStore& store, const char* name) {
    auto scene = store.Load<Engine::Template>(name);
    if (!scene) {
        throw std::invalid_argument(std::string(name) + ": scene asset is missing under " + store.root().string());
    }
    return scene;
}

}  // namespace

AppHost::AppHost(AppHostSettings settings)
    : settings_(std::move(settings)),
      runtime_(std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{settings_.dataDir})),
      store_(OpenAssets(settings_.assetRoot)) {
    Engine::FontLibrary::UseShippedFonts(store_->root() / kFontFolder);
    RegisterAppComponents();
    Game::BhvLayers::Define();

    if (!settings_.display.window.icon) {
        settings_.display.window.icon = std::make_shared<const Engine::Image>(MakeWindowIcon(kIconPixels));
    }
    window_ = std::make_unique<Engine::GameWindow>(*runtime_, settings_.display);
    screens_ = std::make_unique<Engine::ScreenLayer>(*runtime_);
    gui_ = std::make_unique<Engine::DebugGuiHost>(*runtime_);
    window_->host().AddOverlay(screens_->drawList());
    window_->host().AddOverlay(gui_->lastDrawList());

    container_ = std::make_unique<Engine::Container>();
    AppConfigInstaller(LoadAppConfig(store_)).InstallBindings(*container_);
    ProjectInstaller(store_).InstallBindings(*container_);
    container_->BindInstance<LaunchOptions>(std::make_shared<LaunchOptions>(settings_.launch));

    runtime_->scenes().AddScene("Splash", LoadScene(*store_, kSplashScene));
    // The game scene is the gameplay's scene with the application's own objects beside it.
    runtime_->scenes().AddScene("Game", [game = LoadScene(*store_, kGameScene),
                                         screens = LoadScene(*store_, kGameScreens)](Engine::Scene& scene) {
        scene.InstantiateAll(*game);
        scene.InstantiateAll(*screens);
    });
    scenes_ = std::make_unique<Engine::SceneContext>(*runtime_, *container_);
    scenes_->AddInstaller(static_cast<int>(SceneType::Game), &Game::Details::GameInstaller::Install);
}

AppHost::~AppHost() {
    // Scene objects go before the containers that injected them.
    scenes_.reset();
    runtime_.reset();
}

Engine::Container* AppHost::sceneContainer() const { return scenes_->container(); }

void AppHost::AddSceneInstaller(int sceneIndex, std::function<void(Engine::Container&)> installer) {
    scenes_->AddInstaller(sceneIndex, std::move(installer));
}

void AppHost::Start() { runtime_->scenes().LoadScene(settings_.firstScene); }

int AppHost::Run() {
    Start();
    return window_->Run();
}

}  // namespace Main::App::Details
