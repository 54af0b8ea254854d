// Fills the game scene's container: vibration, tick signals, the rules, the template factory,
// the tower factory and the entity factories, then the game settings and a check of the
// records. Start with `Install(container)` as the game scene's installer.
#pragma once

#include "engine/di/Container.h"

namespace Main::Game::Details {

class GameInstaller {
public:
    /// Registers the scene's bindings; reads "Settings/GameConfig" unless a `GameConfig` is bound
    /// already, and refuses records the tower cannot be built from (std::invalid_argument).
    static void Install(Engine::Container& container);
};

/// Registers the game's component types ("GameWorld", "Ball", "HelixPad", ...) with the
/// shared component registry, with their template fields. Safe to call again.
void RegisterGameComponents();

}  // namespace Main::Game::Details
