#include "ui/details/UIPause.h"

#include "app/IGameApp.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "framework/audio/IAudioService.h"
#include "game/IGameWorld.h"
#include "game/ReducedMotionOption.h"

namespace Main::UI::Details {

void UIPause::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    audio_ = container.Resolve<Quor::Audio::IAudioService>();
    gameApp_ = container.Resolve<App::IGameApp>();
    Hide();
}

Engine::ScreenHandlers UIPause::Handlers() {
    return {{"OnResumeButton", [this] { OnResumeButton(); }}, {"OnSfxButton", [this] { OnSfxButton(); }},
            {"OnMusicVolume", [this] { OnMusicVolume(); }},   {"OnSfxVolume", [this] { OnSfxVolume(); }},
            {"OnShakeButton", [this] { OnShakeButton(); }}, {"OnQuitButton", [this] { OnQuitButton(); }}};
}

void UIPause::Awake() {
    if (IUIHUD* hud = uiService().hud()) {
        hud->onPause_set([this] { Pause(); });
    }
}

void UIPause::Update() {
    if (!Engine::Input::HasCurrent()) {
        return;
    }
    const Engine::Input& input = Engine::Input::Current();
    using Engine::KeyCode;
    // Escape belongs to a rewarded video while one shows (it skips it). Controller Start and
    // Back pause and resume; B goes back from the panel, as Escape does.
    const bool toggle = input.GetKeyDown(KeyCode::Escape) || input.GetKeyDown(KeyCode::PadStart) ||
                        input.GetKeyDown(KeyCode::PadBack);
    const bool back = paused() && input.GetKeyDown(KeyCode::PadB);
    if ((toggle || back) && !Engine::DesktopAdsSdk::Platform().showing()) {
        paused() ? Resume() : Pause();
    }
    if (wasFocused_ && !input.focused()) {
        Pause();
    }
    wasFocused_ = input.focused();
}

void UIPause::OnDestroy() {
    // A scene that ends while paused must not leave the next one without a clock.
    if (paused_ && Engine::Runtime::HasCurrent()) {
        Engine::Runtime::Current().time().Resume();
    }
}

void UIPause::Pause() {
    if (paused()) {
        return;
    }
    Engine::Runtime::Current().time().Pause();
    paused_ = true;
    SetWorldRunning(false);
    // The labels and sliders are brought up to date before the panel appears, since the settings
    // may have changed while it was hidden.
    Refresh();
    Show();
}

void UIPause::Resume() {
    if (!paused()) {
        return;
    }
    Engine::Runtime::Current().time().Resume();
    paused_ = false;
    SetWorldRunning(true);
    Hide();
}

void UIPause::SetWorldRunning(bool running) {
    // The world reads the pointer every frame; stopped, a click on the panel never reaches play.
    if (Game::IGameWorld* world = gameApp_->gameworld()) {
        world->running_set(running);
    }
}

void UIPause::OnSfxButton() {
    audio_->SetUseSFX(!audio_->GetUseSFX());
    Refresh();
}

// The slider already shows the new value, so the volume handlers need no Refresh, unlike the two
// toggles, whose labels must change.
void UIPause::OnMusicVolume() { audio_->SetMusicVolume(Require<Engine::UISlider>("MusicSlider").value()); }

void UIPause::OnSfxVolume() { audio_->SetSfxVolume(Require<Engine::UISlider>("SfxSlider").value()); }

void UIPause::OnShakeButton() {
    Engine::StoredSettings& settings = Engine::Runtime::Current().settings();
    Game::ReducedMotionOption::SetReduced(settings, !Game::ReducedMotionOption::Reduced(settings));
    Refresh();
}

void UIPause::OnQuitButton() { Engine::Runtime::Current().Quit(); }

void UIPause::Refresh() {
    Require<Engine::UIText>("SfxLabel").text_set(audio_->GetUseSFX() ? "Sound effects: On" : "Sound effects: Off");
    Require<Engine::UISlider>("MusicSlider").value_set(audio_->GetMusicVolume());
    Require<Engine::UISlider>("SfxSlider").value_set(audio_->GetSfxVolume());
    const bool reduced = Game::ReducedMotionOption::Reduced(Engine::Runtime::Current().settings());
    Require<Engine::UIText>("ShakeLabel").text_set(reduced ? "Reduced motion: On" : "Reduced motion: Off");
}

}  // namespace Main::UI::Details
