// The screens as the game scene's rules reach them: the panels registered with the screen
// service, where an empty slot (a scene run without its screens) is logged once and skipped.
// Start with `if (auto* hud = panels.hud()) hud->SetScore(...)`.
#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "ui/IUIService.h"

namespace Main::Game::Details {

class Panels final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;

    UI::IUIHUD* hud();
    UI::IUIMainMenu* mainMenu();
    UI::IUIResult* result();

private:
    template <class Panel>
    Panel* Checked(Panel* panel, bool& warned, const char* name);

    std::shared_ptr<UI::IUIService> ui_;
    bool hudWarned_ = false;
    bool menuWarned_ = false;
    bool resultWarned_ = false;
};

}  // namespace Main::Game::Details
