// Puts the layer settings the game ships ("Settings/Layers") into the physics of the running
// engine when the game scene loads: the file names the layers and lists the pairs that pass
// through each other, and the physics world takes exactly that. The game's templates stand on
// layers 8 and 9 by number (`BhvLayers`), so the file must call them "Pad" and "Ball".
// Start with `Install(container)`.
#pragma once

#include <string>

#include "engine/di/Container.h"
#include "engine/physics/LayerSettings.h"
#include "framework/resource/IResourceService.h"

namespace Main::Game::Details {

class LayersInstaller {
public:
    static constexpr const char* kAssetPath = "Settings/Layers";

    /// The settings of the asset `path`; std::invalid_argument naming the file and the member
    /// when it is missing, does not read, or names the game's layers otherwise.
    static Engine::LayerSettings Load(Quor::Resource::IResourceService& resources, const std::string& path = kAssetPath);
    /// Applies the shipped settings to the physics world of the container's scene.
    static void Install(Engine::Container& container);
};

}  // namespace Main::Game::Details
