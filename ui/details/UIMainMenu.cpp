#include "ui/details/UIMainMenu.h"

#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"

namespace Main::UI::Details {

void UIMainMenu::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    uiService().mainMenu_set(Ref());
}

void UIMainMenu::LateUpdate() {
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

}  // namespace Main::UI::Details
