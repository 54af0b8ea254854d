// The one application object: fixes the frame rate, starts the ads SDK and the music loop on its
// first frame, switches from the splash scene to the game scene and carries the developer-mode flag and the
// current game world. Built by `ProjectInstaller` on a scene object of its own that survives
// every scene load; start with `IGameApp`.
#pragma once

#include <memory>

#include "app/AppConfig.h"
#include "app/IGameApp.h"
#include "app/SceneType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/di/IInjectable.h"

namespace Engine {
class Logger;
struct SceneInfo;
}  // namespace Engine
namespace Quor::Ads {
class IAdsService;
}
namespace Quor::Audio {
class IAudioService;
}
namespace Quor::Info {
class IInfoService;
}
namespace Main::UI {
class IUIService;
}

namespace Main::App::Details {

class GameApp final : public Engine::Behaviour, public Engine::IInjectable, public IGameApp {
public:
    static constexpr int kFrameRate = 60;
    /// The clip looped on the music source from the splash on.
    static constexpr const char* kMusic = "music_loop";

    bool devmode() const override { return devmode_; }
    void devmode_set(bool value) override { devmode_ = value; }
    Game::IGameWorld* gameworld() const override;
    /// Keeps `world`; when it is a scene component it reads as none once that is destroyed.
    void gameworld_set(Game::IGameWorld* world) override;
    void GoGame() override;

    /// Loads `scene` by its index, replacing the current scene.
    void LoadScene(SceneType scene);
    /// The tweak "test": O pressed this frame, doing nothing.
    void RegisterTweaks();

    /// Fills the injected fields, then runs `GameApp_`.
    void Inject(Engine::Container& container) override;
    /// Once after injection: developer mode on, 60 frames per second, scene notifications,
    /// tweaks.
    void GameApp_();

    const std::shared_ptr<Quor::Ads::IAdsService>& adsService() const { return adsService_; }
    const std::shared_ptr<Quor::Info::IInfoService>& infoService() const { return infoService_; }
    const std::shared_ptr<const AppConfig>& config() const { return config_; }
    const std::shared_ptr<UI::IUIService>& uiService() const { return uiService_; }

protected:
    /// Starts the ads SDK and the music.
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const Engine::SceneInfo& scene);

    std::shared_ptr<Quor::Ads::IAdsService> adsService_;
    std::shared_ptr<Quor::Audio::IAudioService> audio_;
    std::shared_ptr<Quor::Info::IInfoService> infoService_;
    std::shared_ptr<const AppConfig> config_;
    std::shared_ptr<UI::IUIService> uiService_;
    std::shared_ptr<Engine::Logger> logger_;
    bool devmode_ = false;
    Game::IGameWorld* gameworld_ = nullptr;
    std::shared_ptr<const Engine::LifeState> gameworldLife_;
    int sceneLoadedHandler_ = 0;
};

}  // namespace Main::App::Details
