/*
 * Asks the screen service for the panel on every call, so one registered later is found. Each kind
 * has its own flag, so a missing HUD does not silence the warning for a missing result screen.
 */
#include "game/details/Panels.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"

namespace Main::Game::Details {

void Panels::Inject(Engine::Container& container) { ui_ = container.Resolve<UI::IUIService>(); }

template <class Panel>
Panel* Panels::Checked(Panel* panel, bool& warned, const char* name) {
    if (panel == nullptr && !warned) {
        Engine::Log::Warning("GameWorld", "no {0} panel is registered; its calls are skipped", name);
        warned = true;
    }
    // May be null, warned about or not, so callers have to test it.
    return panel;
}

UI::IUIHUD* Panels::hud() { return Checked(ui_->hud(), hudWarned_, "HUD"); }
UI::IUIMainMenu* Panels::mainMenu() { return Checked(ui_->mainMenu(), menuWarned_, "main menu"); }
UI::IUIResult* Panels::result() { return Checked(ui_->result(), resultWarned_, "result"); }

}  // namespace Main::Game::Details
