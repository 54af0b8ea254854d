// How the application is put together before any scene loads: the asset store with every asset
// kind it reads, and the application-wide container filled from the settings asset and the
// composition root (`ProjectInstaller`). `AppHost` and the game scene's test session both start
// here, so tests run the wiring players get. Start with `OpenAppAssets`, then `ComposeApplication`.
#pragma once

#include <filesystem>
#include <memory>

#include "app/LaunchOptions.h"

namespace Engine {
class AssetStore;
class Container;
class Template;
}  // namespace Engine

namespace Main::App::Details {

/// Path of the application settings asset.
inline constexpr const char* kAppConfigAsset = "Settings/AppConfig";
/// The scene assets: the splash, the gameplay's scene, the application's objects beside it.
inline constexpr const char* kSplashScene = "Scenes/Splash";
inline constexpr const char* kGameScene = "Scenes/Game";
inline constexpr const char* kGameScreens = "Scenes/GameScreens";
/// The fonts the game's text draws with, inside the asset folder.
inline constexpr const char* kFontFolder = "Fonts";

/// The store over `root` (empty: `Engine::AssetStore::DefaultRoot()`) with templates, sounds,
/// render assets and screen markup registered.
std::shared_ptr<Engine::AssetStore> OpenAppAssets(const std::filesystem::path& root);

/// The scene asset `name`; std::invalid_argument naming it and the root when it is missing.
std::shared_ptr<const Engine::Template> LoadSceneAsset(const Engine::AssetStore& store, const char* name);

/// Binds the settings asset, every application-wide service and `launch` in `container`.
/// std::invalid_argument naming the asset when the settings cannot be read.
void ComposeApplication(Engine::Container& container, const std::shared_ptr<Engine::AssetStore>& store,
                        const LaunchOptions& launch);

}  // namespace Main::App::Details
