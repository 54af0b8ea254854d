#include "tests/game/GameSceneFixture.h"

#include <algorithm>

#include "app/domain/IProfileRepository.h"
#include "engine/window/Screen.h"
#include "game/details/GameConfigInstaller.h"
#include "tests/support/AssetFolder.h"

namespace GameTesting {

namespace fs = std::filesystem;
using namespace Main::Game::Details;

fs::path AssetRoot() { return Testing::AssetFolder::Shipped(); }

bool PanelLog::Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

std::string PanelLog::Last(const std::string& prefix) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->rfind(prefix, 0) == 0) return *it;
    }
    return "";
}

GameSceneFixture::GameSceneFixture() {
    input_.AddSource(synthetic_);
    inputHook_ = Engine::FrameHook(runtime(), Engine::FramePhase::FrameStart, [this] { input_.Update(); });
    session_ = std::make_unique<Testing::GameSession>(runtime(), AssetRoot());
    config_ = GameConfigInstaller::Load(*session_->app().Resolve<Quor::Resource::IResourceService>());
}

GameSceneFixture::~GameSceneFixture() { input_.RemoveSource(synthetic_); }

void GameSceneFixture::StoreProfile(int bestLevel, int bestScore) {
    auto profiles = session_->app().Resolve<Main::Domain::IProfileRepository>();
    auto profile = profiles->GetProfile();
    profile->bestLevel = bestLevel;
    profile->bestScore = bestScore;
    profiles->SaveProfile(*profile);
}

void GameSceneFixture::Start(bool withPanels) {
    session_->app().BindInstance<GameConfig>(config_);
    session_->app().BindInstance<Quor::AInput::IHandHeld>(handHeld);
    if (withPanels) {
        auto ui = session_->app().Resolve<Main::UI::IUIService>();
        ui->hud_set(Main::UI::PanelRef<Main::UI::IUIHUD>(hud, hud));
        ui->mainMenu_set(Main::UI::PanelRef<Main::UI::IUIMainMenu>(menu, menu));
        ui->result_set(Main::UI::PanelRef<Main::UI::IUIResult>(result, result));
    }
    session_->Load();
}

GameWorld& GameSceneFixture::world() {
    GameWorld* found = session_->world();
    if (found == nullptr) throw std::logic_error("no game world: call Start() first");
    return *found;
}

glm::vec2 GameSceneFixture::ScreenAt(float viewportX) const {
    return {viewportX * static_cast<float>(Engine::Screen::width()), Engine::Screen::height() * 0.5f};
}

}  // namespace GameTesting
