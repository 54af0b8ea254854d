#include "app/details/AppComposition.h"

#include <stdexcept>
#include <string>

#include "app/AppConfig.h"
#include "app/details/AppConfigInstaller.h"
#include "app/details/ProjectInstaller.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioAssets.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/ScreenMarkup.h"
#include "framework/resource/SettingsAsset.h"
#include "framework/resource/details/ResourceService.h"

namespace Main::App::Details {
namespace {

// The settings asset is read before any service exists, through a resource service of its own
// over the same store.
std::shared_ptr<const AppConfig> LoadAppConfig(const std::shared_ptr<Engine::AssetStore>& store) {
    Quor::Resource::Details::ResourceService resources(store, {});
    return std::make_shared<const AppConfig>(Quor::Resource::LoadSettings<AppConfig>(resources, kAppConfigAsset));
}

}  // namespace

std::shared_ptr<Engine::AssetStore> OpenAppAssets(const std::filesystem::path& root) {
    auto store = std::make_shared<Engine::AssetStore>(root.empty() ? Engine::AssetStore::DefaultRoot() : root);
    Engine::Template::RegisterLoader(*store);
    Engine::RegisterAudioAssets(*store);
    Engine::RegisterRenderAssets(*store);
    Engine::ScreenMarkup::RegisterLoader(*store);
    return store;
}

std::shared_ptr<const Engine::Template> LoadSceneAsset(const Engine::AssetStore& store, const char* name) {
    auto scene = store.Load<Engine::Template>(name);
    if (!scene) {
        throw std::invalid_argument(std::string(name) + ": scene asset is missing under " + store.root().string());
    }
    return scene;
}

void ComposeApplication(Engine::Container& container, const std::shared_ptr<Engine::AssetStore>& store,
                        const LaunchOptions& launch) {
    AppConfigInstaller(LoadAppConfig(store)).InstallBindings(container);
    ProjectInstaller(store).InstallBindings(container);
    container.BindInstance<LaunchOptions>(std::make_shared<LaunchOptions>(launch));
    // Screens load the pictures their markup names from the same store.
    container.BindInstance<Engine::AssetStore>(store);
}

}  // namespace Main::App::Details
