// The pause panel of the game scene: Escape, the HUD's pause button, losing the window's focus
// or minimising stop the game clock and the game world and show it; Resume (or Escape again)
// continues the same frame of play. It switches the sound effects and sets both volumes through
// the audio service, which stores them ("useSFX", "SfxVol", "MusicVol"), switches reduced motion
// (no shake, no edge flash; stored as "screenShake" beside them), and quits the game.
#pragma once

#include <memory>

#include "ui/details/UIBasePanel.h"

namespace Main::App {
class IGameApp;
}
namespace Quor::Audio {
class IAudioService;
}

namespace Main::UI::Details {

class UIPause final : public UIPanel<IUIPanel> {
public:
    void Inject(Engine::Container& container) override;

    /// Stops the game clock and the game world and shows the panel; nothing when already paused.
    void Pause();
    /// Hides the panel and lets the game run on from where it stood.
    void Resume();
    bool paused() const { return paused_; }

    void OnResumeButton() { Resume(); }
    void OnSfxButton();
    void OnMusicVolume();
    void OnSfxVolume();
    void OnShakeButton();
    void OnQuitButton();

protected:
    Engine::ScreenHandlers Handlers() override;
    /// Hooks the HUD's pause button.
    void Awake() override;
    /// Escape and focus changes.
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void SetWorldRunning(bool running);

    std::shared_ptr<Quor::Audio::IAudioService> audio_;
    std::shared_ptr<App::IGameApp> gameApp_;
    bool paused_ = false;
    bool wasFocused_ = true;
};

}  // namespace Main::UI::Details
