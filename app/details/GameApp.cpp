#include "app/details/GameApp.h"

#include "app/LaunchOptions.h"

#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Logger.h"
#include "framework/ads/IAdsService.h"
#include "framework/audio/IAudioService.h"
#include "framework/dev/Tweaker.h"
#include "framework/info/IInfoService.h"
#include "game/IGameWorld.h"
#include "ui/IUIService.h"

namespace Main::App::Details {

void GameApp::Inject(Engine::Container& container) {
    adsService_ = container.Resolve<Quor::Ads::IAdsService>();
    audio_ = container.Resolve<Quor::Audio::IAudioService>();
    infoService_ = container.Resolve<Quor::Info::IInfoService>();
    config_ = container.Resolve<AppConfig>();
    uiService_ = container.Resolve<UI::IUIService>();
    logger_ = container.Resolve<Engine::Logger>();
    GameApp_();
    // Developer tools come only with `--dev` or the splash's gesture: a run that starts in the
    // game scene, past the splash, must not keep them on.
    if (auto options = container.TryResolve<LaunchOptions>()) {
        devmode_ = options->devMode;
    }
}

void GameApp::GameApp_() {
    devmode_ = true;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.time().targetFrameRate_set(kFrameRate);
    // The callback captures `this`, so the handler number is kept for removal in `OnDestroy`.
    sceneLoadedHandler_ = runtime.scenes().AddSceneLoaded([this](const Engine::SceneInfo& scene) { OnSceneLoaded(scene); });
    RegisterTweaks();
}

void GameApp::RegisterTweaks() {
    Quor::Dev::Tweaker* tweaker = Quor::Dev::Tweaker::Self();
    if (tweaker == nullptr) {
        return;
    }
    tweaker->Register(
        "test", [] { return Engine::Input::HasCurrent() && Engine::Input::Current().GetKeyDown(Engine::KeyCode::O); },
        [] {});
}

void GameApp::Start() {
    // Both services are used unchecked, so `Inject` must have run before.
    adsService_->Initialize();
    audio_->PlayMusic(kMusic, true);
}

void GameApp::OnDestroy() {
    // Zero means no handler was added. The runtime is checked too, as it may no longer be current
    // when this object is destroyed.
    if (sceneLoadedHandler_ != 0 && Engine::Runtime::HasCurrent()) {
        Engine::Runtime::Current().scenes().RemoveHandler(sceneLoadedHandler_);
    }
}

Game::IGameWorld* GameApp::gameworld() const {
    // Without a life state the plain pointer is returned as it is, and whoever set it must clear
    // it in time.
    return gameworldLife_ && !gameworldLife_->alive ? nullptr : gameworld_;
}

void GameApp::gameworld_set(Game::IGameWorld* world) {
    gameworld_ = world;
    // A cast of null gives null, so setting no world also drops the old life state. A world that
    // is not an `Engine::Lifetime` gets none either.
    const auto* owner = dynamic_cast<const Engine::Lifetime*>(world);
    gameworldLife_ = owner != nullptr ? owner->lifeState() : nullptr;
}

void GameApp::GoGame() { Engine::Runtime::Current().scenes().LoadScene(1); }

void GameApp::LoadScene(SceneType scene) { Engine::Runtime::Current().scenes().LoadScene(static_cast<int>(scene)); }

void GameApp::OnSceneLoaded(const Engine::SceneInfo& /*scene*/) {}

}  // namespace Main::App::Details
