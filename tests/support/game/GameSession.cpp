#include "tests/support/game/GameSession.h"

#include "app/LaunchOptions.h"
#include "app/SceneType.h"
#include "app/details/AppComponents.h"
#include "app/details/AppComposition.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/details/GameInstaller.h"
#include "game/details/GameWorld.h"

namespace Testing {

namespace App = Main::App;

GameSession::GameSession(Engine::Runtime& runtime, std::filesystem::path assets)
    : runtime_(runtime), store_(App::Details::OpenAppAssets(assets)) {
    App::Details::RegisterAppComponents();
    App::Details::ComposeApplication(shipped_, store_, App::LaunchOptions{});

    scenes_ = std::make_unique<Engine::SceneContext>(runtime_, doubles_);
    const int game = static_cast<int>(App::SceneType::Game);
    scenes_->AddInstaller(game, &Main::Game::Details::GameInstaller::Install);
    // The splash's index stays taken, so the game keeps the index players load it by.
    if (runtime_.scenes().sceneCount() == 0) {
        runtime_.scenes().AddScene("Splash", [](Engine::Scene&) {});
    }
    runtime_.scenes().AddScene("Game", App::Details::LoadSceneAsset(*store_, App::Details::kGameScene));
}

GameSession::~GameSession() {
    // Scene objects go before the containers that injected them.
    scenes_.reset();
}

void GameSession::Load() {
    runtime_.scenes().LoadScene(static_cast<int>(App::SceneType::Game));
    runtime_.Step();
}

Main::Game::Details::GameWorld* GameSession::world() const {
    return runtime_.scene().FindObjectOfType<Main::Game::Details::GameWorld>();
}

}  // namespace Testing
