#include "game/details/GameInstaller.h"

#include "engine/render/FadeOut.h"
#include "framework/base/TickControl.h"
#include "game/FeelSignals.h"
#include "framework/info/IInfoService.h"
#include "framework/platform/details/HandHeld.h"
#include "framework/resource/IResourceService.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "game/BhvTags.h"
#include "game/details/Ball.h"
#include "game/details/GameConfigInstaller.h"
#include "game/details/GameEvents.h"
#include "game/details/HelixPad.h"
#include "game/details/HelixPoll.h"
#include "game/details/HelixRecords.h"
#include "game/details/LayersInstaller.h"
#include "game/details/PadTemplateCheck.h"
#include "game/details/LevelSetup.h"
#include "game/details/Panels.h"
#include "game/details/FragmentPool.h"
#include "game/details/PrototypeCache.h"
#include "game/details/ParticleB.h"
#include "game/details/Rules.h"
#include "game/details/TextB.h"
#include "game/details/feel/ShapedRumble.h"

namespace Main::Game::Details {

namespace {

// Pad fragments alive at once in a scene; beyond it the oldest fade early. Fill is what a
// software renderer pays for, and a fever run breaks a pad every few frames.
constexpr int kLiveFragments = 60;

}  // namespace

void GameInstaller::Install(Engine::Container& c) {
    using Quor::World::BhvFactoryByPrefab;
    RegisterGameComponents();
    LayersInstaller::Install(c);
    if (!c.HasBinding<Quor::AInput::IHandHeld>()) {
        // The device's vibrator, with the bounce's pulse shaped into a short waveform.
        c.BindSingle<Quor::AInput::IHandHeld>([](Engine::Container&) {
            return std::make_shared<ShapedRumble>(std::make_shared<Quor::AInput::Details::HandHeld>());
        });
    }
    c.BindSingle<Quor::Base::TickControl>();
    c.BindSingle<GameEvents>();
    c.BindSingle<FeelSignals>();
    c.BindSingle<BallBounceOnPad>();
    c.BindSingle<BreakingPad>();
    c.BindSingle<LevelClear>();
    c.BindSingle<LevelFailed>();
    c.BindSingle<LevelSetup>();
    c.BindSingle<LevelStart>();
    c.BindSingle<RotatingPoll>();
    c.BindSingle<TweaksHandler>();
    c.BindSingle<Panels>();
    c.BindSingle<Engine::FadeBudget>([](Engine::Container&) { return std::make_shared<Engine::FadeBudget>(kLiveFragments); });
    c.BindSingle<PrototypeCache>([](Engine::Container& scene) { return std::make_shared<PrototypeCache>(scene.scene()); });
    c.BindSingle<FragmentPool>([](Engine::Container& scene) {
        const Engine::FadeSettings fade{.lifetime = scene.Resolve<GameConfig>()->helixPiece.lifetime};
        return std::make_shared<FragmentPool>(scene.scene().runtime(), scene.scene(),
                                              scene.Resolve<Quor::Resource::IResourceService>(),
                                              scene.Resolve<PrototypeCache>(), fade, scene.Resolve<Engine::FadeBudget>());
    });
    c.BindSingle<BhvFactoryByPrefab>([](Engine::Container& scene) {
        return std::make_shared<BhvFactoryByPrefab>(scene, scene.Resolve<Quor::Resource::IResourceService>());
    });
    c.BindSingle<HelixPoll::Factory>([](Engine::Container& scene) { return std::make_shared<HelixPoll::Factory>(scene); });
    c.BindSingle<HelixPad::Factory>([](Engine::Container& scene) {
        return std::make_shared<HelixPad::Factory>(scene.Resolve<BhvFactoryByPrefab>(),
                                                   scene.Resolve<Quor::Resource::IResourceService>(),
                                                   scene.Resolve<PrototypeCache>());
    });
    c.BindSingle<Ball::Factory>(
        [](Engine::Container& scene) { return std::make_shared<Ball::Factory>(scene.Resolve<BhvFactoryByPrefab>()); });
    c.BindSingle<ParticleB::Factory>([](Engine::Container& scene) {
        return std::make_shared<ParticleB::Factory>(scene.Resolve<BhvFactoryByPrefab>());
    });
    c.BindSingle<TextB::Factory>(
        [](Engine::Container& scene) { return std::make_shared<TextB::Factory>(scene.Resolve<BhvFactoryByPrefab>()); });
    if (!c.HasBinding<GameConfig>()) {
        GameConfigInstaller::Install(c);
    }
    HelixRecords::LoadAndCheck(*c.Resolve<Quor::Info::IInfoService>());
    PadTemplateCheck::CheckAll(*c.Resolve<Quor::Info::IInfoService>(), *c.Resolve<Quor::Resource::IResourceService>(),
                               *c.Resolve<GameConfig>());
}

}  // namespace Main::Game::Details
