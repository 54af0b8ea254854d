// The title overlay shown while the level waits for its first touch; touching the game area
// starts play, so its buttons do nothing. Registers itself as the service's main menu.
#pragma once

#include "ui/details/UIBasePanel.h"

namespace Main::UI::Details {

class UIMainMenu final : public UIPanel<IUIMainMenu> {
public:
    void Inject(Engine::Container& container) override;
    void OnPlay() {}
    void OnLeaderboard() {}

protected:
    Engine::ScreenHandlers Handlers() override;
};

}  // namespace Main::UI::Details
