// Reads the game settings asset ("Settings/GameConfig", JSON) into a `GameConfig` and binds it
// as the scene's single instance. Start with `Install(container)`.
//
//   { "rotateSpeed": 280, "ball": { "fallingForce": 30, "ballPrefab": "Prefabs/Game/Ball" },
//     "helixPad": { "themes": [ { "safeMaterials": [ {"color": [1, 0.5, 0.3]} ], "passMaterial": {...} } ] } }
//
// Templates and sound clips are asset paths, materials are written in place. Members left out
// keep their defaults; a member of the wrong kind, an unknown member, a missing asset or an
// empty theme list is refused with std::invalid_argument naming the file and the field.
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

    /// Reads the asset at `path` with `resources`. Throws as described above.
    static std::shared_ptr<GameConfig> Load(Quor::Resource::IResourceService& resources,
                                            const std::string& path = kAssetPath);
    /// Binds the record of the asset, read with the container's resource service.
    static void Install(Engine::Container& container, const std::string& path = kAssetPath);
};

}  // namespace Main::Game::Details
