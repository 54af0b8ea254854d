#include "ui/details/UIMainMenu.h"

#include <fmt/format.h>

#include "app/IGameApp.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "game/IGameWorld.h"

namespace Main::UI::Details {

void UIMainMenu::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    gameApp_ = container.TryResolve<App::IGameApp>();
    uiService().mainMenu_set(Ref());
}

void UIMainMenu::LateUpdate() {
    FollowBestScore();
    FollowSaveNotice();
}

void UIMainMenu::FollowSaveNotice() {
    // A notice stays while this title is up; the next title has none unless saving failed anew.
    if (!IsViewVisible()) {
        if (!notice_.empty()) {
            ShowSaveNotice({});
        }
        return;
    }
    if (notice_.empty()) {
        if (std::string reason = Engine::Runtime::Current().settings().TakeNotice(); !reason.empty()) {
            ShowSaveNotice(reason);
        }
    }
}

void UIMainMenu::ShowSaveNotice(const std::string& reason) {
    notice_ = reason;
    Require<Engine::UIText>("SaveNoticeReason").text_set(reason);
    Require<Engine::View>("SaveNotice").visible_set(!reason.empty());
}

Engine::ScreenHandlers UIMainMenu::Handlers() {
    return {{"OnPlay", [this] { OnPlay(); }}, {"OnLeaderboard", [this] { OnLeaderboard(); }}};
}

void UIMainMenu::FollowBestScore() {
    const Game::IGameWorld* world = gameApp_ ? gameApp_->gameworld() : nullptr;
    const std::int32_t best = world != nullptr ? world->bestScoreAtStart() : 0;
    if (best == shownBest_) {
        return;
    }
    shownBest_ = best;
    Require<Engine::UIText>("BestScore").text_set(fmt::format("Best: {0}", best));
    // A first run has nothing to beat yet.
    Require<Engine::View>("BestScore").visible_set(best > 0);
}

}  // namespace Main::UI::Details
