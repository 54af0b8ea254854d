// The game scene as players get it, run on a caller's engine: the application container filled
// by the shipped composition (`ComposeApplication`: settings asset and `ProjectInstaller`), a
// container of test doubles on top of it, and the scene "Scenes/Game" (without the
// application's screens) with the game's installer. A runtime without a window draws with the
// null renderer; the caller's fed clock drives it.
//
//   Testing::GameSession session(runtime(), Testing::AssetFolder::Shipped());
//   session.app().BindInstance<IHandHeld>(recorder);             // doubles go on top, before Load
//   session.app().Resolve<Main::UI::IUIService>()->hud_set(...);  // panels register as screens do
//   session.Load();                                                // the first frame has run
#pragma once

#include <filesystem>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"

namespace Main::Game::Details {
class GameWorld;
}

namespace Testing {

class GameSession {
public:
    /// Composes the application over the asset root `assets` (empty: the installed program's).
    /// `runtime` must be the current engine and outlive the session.
    explicit GameSession(Engine::Runtime& runtime, std::filesystem::path assets = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The container the scenes see: test doubles bound here replace the shipped bindings,
    /// which it reaches through its parent.
    Engine::Container& app() { return doubles_; }
    /// The shipped application container alone.
    Engine::Container& shipped() { return shipped_; }
    /// The game scene's container once it is loaded, else none.
    Engine::Container* scene() const { return scenes_->container(); }
    /// Asks for the game scene and runs one frame, so it exists (and its first frame has run).
    void Load();
    /// The game world of the loaded scene, or none.
    Main::Game::Details::GameWorld* world() const;
    const std::shared_ptr<Engine::AssetStore>& assets() const { return store_; }

private:
    Engine::Runtime& runtime_;
    std::shared_ptr<Engine::AssetStore> store_;
    Engine::Container shipped_;
    Engine::Container doubles_{shipped_};
    std::unique_ptr<Engine::SceneContext> scenes_;
};

}  // namespace Testing
