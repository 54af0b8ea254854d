#include "game/details/LevelSetup.h"

#include "engine/di/Container.h"
#include "framework/utils/RandomUtil.h"
#include "game/details/GameWorld.h"
#include "game/details/PresetCamera.h"

namespace Main::Game::Details {

void LevelSetup::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    worldService_ = container.Resolve<Quor::World::IWorldService>();
    config_ = container.Resolve<GameConfig>();
    panels_ = container.Resolve<Panels>();
    balls_ = container.Resolve<Ball::Factory>();
}

void LevelSetup::Do() {
    GameWorld& world = *world_;
    worldService_->Reset();
    world.helixPoll()->Reset();
    world.inputEnable_ = true;
    if (auto* hud = panels_->hud()) {
        hud->SetLevel(world.level());
        hud->SetBestScore(world.profile() ? world.profile()->bestScore : 0);
        hud->SetScore(world.score());
        hud->SetFeverGauge(world.feverGauge());
        hud->SetFeverGaugeMax(config_->fever.maxPoint);
    }
    const auto themes = static_cast<std::int32_t>(config_->helixPad.themes.size());
    world.themeIndex_ = Quor::Utils::RandomUtil::RangeInt(0, themes);
    world.helixPoll()->Setup(world.level(), world.themeIndex());
    world.EndBreakRow();
    world.ball_ = Engine::WeakRef<Ball>(*balls_->Create(*config_->ball.ballPrefab, world.helixPoll()->startPos()));
    if (world.presetCamera() != nullptr) {
        world.presetCamera()->ApplyPosition();
    }
}

}  // namespace Main::Game::Details
