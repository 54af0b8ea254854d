/*
 * Builds the title screen through the base and then registers it as the service's main menu; both
 * of its buttons are bound to empty handlers.
 */
#include "ui/details/UIMainMenu.h"

namespace Main::UI::Details {

void UIMainMenu::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    uiService().mainMenu_set(Ref());
}

Engine::ScreenHandlers UIMainMenu::Handlers() {
    return {{"OnPlay", [this] { OnPlay(); }}, {"OnLeaderboard", [this] { OnLeaderboard(); }}};
}

}  // namespace Main::UI::Details
