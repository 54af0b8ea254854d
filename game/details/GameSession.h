// The game scene run on its own: the application-wide services it needs (assets, records,
// world, audio, analytics, tasks, screens, profile), the scene "Game" as index 1 with
// `GameInstaller` as its installer. Tests, benchmarks and the command line use it until the
// application shell composes the game. Start with `GameSession session(runtime); session.Load();`.
//
//   GameSession session(runtime);
//   session.app().Resolve<Main::UI::IUIService>()->hud_set(...);   // bind or replace before Load
//   session.Load();                                                  // the scene is built next frame
#pragma once

#include <filesystem>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"

namespace Main::Game::Details {

class GameWorld;

class GameSession {
public:
    static constexpr int kGameSceneIndex = 1;

    /// Binds the application services over the asset root `assets` (default: the installed
    /// program's). The engine `runtime` must outlive the session.
    explicit GameSession(Engine::Runtime& runtime, std::filesystem::path assets = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The application container; bind replacements here before `Load`.
    Engine::Container& app() { return app_; }
    /// The game scene's container once it is loaded, else none.
    Engine::Container* scene() const { return scenes_->container(); }
    /// Asks for the game scene and runs one frame, so it exists (and its first frame has run).
    void Load();
    /// The game world of the loaded scene, or none.
    GameWorld* world() const;
    const std::shared_ptr<Engine::AssetStore>& assets() const { return store_; }

private:
    Engine::Runtime& runtime_;
    std::shared_ptr<Engine::AssetStore> store_;
    Engine::Container app_;
    std::unique_ptr<Engine::SceneContext> scenes_;
};

}  // namespace Main::Game::Details
