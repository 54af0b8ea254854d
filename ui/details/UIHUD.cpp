#include "ui/details/UIHUD.h"

#include <fmt/format.h>

#include "app/IGameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "engine/di/Container.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewAnimation.h"
#include "game/IGameWorld.h"

namespace Main::UI::Details {
namespace {

void PlayAnimation(const Engine::GameObject& root, std::string_view id) {
    if (Engine::ViewAnimation* animation = Engine::ScreenBuilder::FindAnimation(root, id)) {
        animation->Play();
    }
}

}  // namespace

void UIHUD::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    gameApp_ = container.Resolve<App::IGameApp>();
    // Registration puts the HUD in the service slot, where UIPause::Awake finds it to hook the
    // pause button.
    uiService().hud_set(Ref());
    SetScore(0);
    SetBestScore(0);
    SetLevel(1);
    SetFeverGauge(0);
}

Engine::ScreenHandlers UIHUD::Handlers() {
    return {{"OnNextButton", [this] { OnNextButton(); }},
            {"OnPauseButton", [this] { OnPauseButton(); }},
            {"OnCollectButton", [this] { OnCollectButton(); }},
            {"OnFeverHintDone", [this] { OnFeverHintDone(); }}};
}

void UIHUD::SetScore(std::int32_t value) {
    Require<Engine::UIText>("Score").text_set(fmt::format("{0}", value));
    // Zero is the reset value, set at injection, so it changes the text without playing the score
    // animation.
    if (value != 0) {
        PlayAnimation(screenRoot(), "ScoreLabelAnimation");
    }
}

void UIHUD::SetBestScore(std::int32_t value) { Require<Engine::UIText>("Best").text_set(fmt::format("Best: {0}", value)); }

void UIHUD::SetLevel(std::int32_t value) { Require<Engine::UIText>("Level").text_set(fmt::format("Level: {0}", value)); }

void UIHUD::SetFeverGauge(std::int32_t value) {
    fever_ = value;
    RefreshFever();
    HintOnceWhenFull();
}

void UIHUD::HintOnceWhenFull() {
    if (fever_ < feverMax_ || feverMax_ <= 0 || !Engine::Runtime::HasCurrent()) {
        return;
    }
    Engine::StoredSettings& settings = Engine::Runtime::Current().settings();
    if (settings.GetInt(kFeverHintKey, 0) != 0) {
        return;
    }
    settings.SetInt(kFeverHintKey, 1);
    settings.Save();
    Require<Engine::View>("FeverHint").visible_set(true);
    PlayAnimation(screenRoot(), "FeverHintAnimation");
}

void UIHUD::OnFeverHintDone() { Require<Engine::View>("FeverHint").visible_set(false); }

void UIHUD::SetFeverGaugeMax(std::int32_t value) {
    feverMax_ = value;
    RefreshFever();
}

// Both fever setters end here, so gauge and maximum can arrive in either order. A gauge of 25
// against 100 fills 0.25; a maximum of zero or less gives an empty bar instead of a division by
// zero. The cast keeps the division from being an integer one.
void UIHUD::RefreshFever() {
    Require<Engine::UIText>("Fever").text_set(fmt::format("Fever: {0}/{1}", fever_, feverMax_));
    Require<Engine::UIProgressBar>("FeverBar").fill_set(feverMax_ > 0 ? static_cast<float>(fever_) / feverMax_ : 0.0f);
}

void UIHUD::SetLevelProgress(std::int32_t level, int passed, int total) {
    Require<Engine::UIText>("CurrentLevel").text_set(fmt::format("{0}", level));
    Require<Engine::UIText>("NextLevel").text_set(fmt::format("{0}", level + 1));
    Require<Engine::UIProgressBar>("LevelProgress").fill_set(total > 0 ? static_cast<float>(passed) / total : 0.0f);
}

void UIHUD::LateUpdate() {
    // The title reads alone over the tower: the play figures wait for play.
    const IUIMainMenu* title = uiService().mainMenu();
    Require<Engine::View>("PlayInfo").visible_set(title == nullptr || !title->isVisible());
    const Game::IGameWorld* world = gameApp_->gameworld();
    const std::optional<int> padsLeft = world != nullptr ? world->padsLeft() : std::nullopt;
    if (!padsLeft) {
        return;
    }
    // A new level, or the same one built again (a retry), starts counting from its full tower.
    const int remaining = *padsLeft;
    const std::int32_t level = world->currentLevel();
    if (level != progressLevel_ || remaining > progressTotal_) {
        progressLevel_ = level;
        progressTotal_ = remaining;
    }
    SetLevelProgress(level, progressTotal_ - remaining, progressTotal_);
}

void UIHUD::ShowLevelClear(bool show) { Require<Engine::View>("LevelClear").visible_set(show); }

void UIHUD::ShowNextButton(bool show) {
    Require<Engine::View>("NextTurnButton").visible_set(show);
    if (show) {
        PlayAnimation(screenRoot(), "NextTurnButtonAnimation");
    }
}

void UIHUD::ShowCollectButton(bool show) {
    // This switches the whole object on or off, unlike the next button, which only changes its
    // view's visible flag. Activation comes before the animation is played.
    Require<Engine::View>("CollectButton").gameObject().SetActive(show);
    if (show) {
        PlayAnimation(screenRoot(), "CollectButtonAnimation");
    }
}

void UIHUD::OnPauseButton() {
    // Clicks are ignored until a handler is set.
    if (onPause_) {
        onPause_();
    }
}

}  // namespace Main::UI::Details
