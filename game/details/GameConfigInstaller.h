// Reads the game settings asset ("Settings/GameConfig", JSON) into a `GameConfig` and binds it
// as the scene's single instance. Start with `Install(container)`.
//
// The asset is read as a settings asset (framework/resource/SettingsAsset.h): templates, clips
// and materials by path, unknown members refused. On top, values the game cannot play with are
// refused: no pad theme, a theme without safe materials, fewer than one pad per level, a fever
// maximum below 1, a vibration strength outside 1..255. Every error is std::invalid_argument
// naming the file and the field.
#pragma once

#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "framework/resource/IResourceService.h"
#include "game/details/GameConfig.h"

namespace Main::Game::Details {

class GameConfigInstaller {
public:
    static constexpr const char* kAssetPath = "Settings/GameConfig";

    static std::shared_ptr<GameConfig> Load(Quor::Resource::IResourceService& resources,
                                            const std::string& path = kAssetPath);
    /// Checks a record as `Load` does; `source` names it in the error.
    static void Check(const GameConfig& config, const std::string& source);
    /// Binds the record of the asset, read with the container's resource service.
    static void Install(Engine::Container& container, const std::string& path = kAssetPath);
};

}  // namespace Main::Game::Details
