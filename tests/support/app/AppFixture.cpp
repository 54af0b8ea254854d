#include "tests/support/app/AppFixture.h"

#include "engine/window/Screen.h"
#include "game/details/Rules.h"
#include "tests/support/AssetFolder.h"

namespace AppTesting {

void AppFixture::Open(bool devMode, int firstScene) {
    Main::App::Details::AppHostSettings settings;
    settings.display.headless = true;
    settings.display.window.width = Engine::Screen::kDefaultWidth;
    settings.display.window.height = Engine::Screen::kDefaultHeight;
    settings.dataDir = dataDir();
    settings.settingsFile = settingsFile_;
    settings.assetRoot = Testing::AssetFolder::Shipped();
    settings.launch.devMode = devMode;
    settings.firstScene = firstScene;
    host_ = std::make_unique<Main::App::Details::AppHost>(std::move(settings));
    host_->window().input().AddSource(player_);
    host_->Start();
    Step();
}

void AppFixture::TearDown() {
    if (host_) {
        host_->window().input().RemoveSource(player_);
        host_.reset();
    }
}

void AppFixture::GoGame() {
    gameApp().GoGame();
    Step();
    Step();
}

void AppFixture::Tap() {
    player_.PointerDown({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f});
    player_.NextFrame();
    player_.PointerUp();
    Step();
    Step();
}

void AppFixture::Play() {
    Open();
    GoGame();
    Main::Game::Details::TweaksHandler::SetInvincible(world(), true);
    Tap();
    ASSERT_EQ(world().state(), Main::Game::Details::GameWorld::State::Playing);
}

Main::Game::Details::GameWorld& AppFixture::world() {
    auto* found = runtime().scene().FindObjectOfType<Main::Game::Details::GameWorld>();
    if (found == nullptr) {
        throw std::logic_error("no game world in the current scene");
    }
    return *found;
}

}  // namespace AppTesting
