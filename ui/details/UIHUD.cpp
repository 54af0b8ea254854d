#include "ui/details/UIHUD.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewAnimation.h"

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
    uiService().hud_set(Ref());
    SetScore(0);
    SetBestScore(0);
    SetLevel(1);
    SetFeverGauge(0);
}

Engine::ScreenHandlers UIHUD::Handlers() {
    return {{"OnNextButton", [this] { OnNextButton(); }},
            {"OnPauseButton", [this] { OnPauseButton(); }},
            {"OnCollectButton", [this] { OnCollectButton(); }}};
}

void UIHUD::SetScore(std::int32_t value) {
    Require<Engine::UIText>("Score").text_set(fmt::format("{0}", value));
    if (value != 0) {
        PlayAnimation(screenRoot(), "ScoreLabelAnimation");
    }
}

void UIHUD::SetBestScore(std::int32_t value) { Require<Engine::UIText>("Best").text_set(fmt::format("Best: {0}", value)); }

void UIHUD::SetLevel(std::int32_t value) { Require<Engine::UIText>("Level").text_set(fmt::format("Level: {0}", value)); }

void UIHUD::SetFeverGauge(std::int32_t value) {
    fever_ = value;
    RefreshFever();
}

void UIHUD::SetFeverGaugeMax(std::int32_t value) {
    feverMax_ = value;
    RefreshFever();
}

void UIHUD::RefreshFever() {
    Require<Engine::UIText>("Fever").text_set(fmt::format("Fever: {0}/{1}", fever_, feverMax_));
}

void UIHUD::ShowLevelClear(bool show) { Require<Engine::View>("LevelClear").visible_set(show); }

void UIHUD::ShowNextButton(bool show) {
    Require<Engine::View>("NextTurnButton").visible_set(show);
    if (show) {
        PlayAnimation(screenRoot(), "NextTurnButtonAnimation");
    }
}

void UIHUD::ShowCollectButton(bool show) {
    Require<Engine::View>("CollectButton").gameObject().SetActive(show);
    if (show) {
        PlayAnimation(screenRoot(), "CollectButtonAnimation");
    }
}

void UIHUD::OnPauseButton() {
    if (onPause_) {
        onPause_();
    }
}

}  // namespace Main::UI::Details
