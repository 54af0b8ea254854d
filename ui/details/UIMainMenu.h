// The title overlay shown while the level waits for its first touch: the title, the hint and the
// player's best score (once there is one). Touching the game area starts play, so its buttons do
// nothing. Registers itself as the service's main menu.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/details/UIBasePanel.h"

namespace Main::App {
class IGameApp;
}

namespace Main::UI::Details {

class UIMainMenu final : public UIPanel<IUIMainMenu> {
public:
    void Inject(Engine::Container& container) override;
    void OnPlay() {}
    void OnLeaderboard() {}

protected:
    Engine::ScreenHandlers Handlers() override;
    /// Follows the game world's best score.
    void LateUpdate() override;

private:
    std::shared_ptr<App::IGameApp> gameApp_;
    std::int32_t shownBest_ = -1;
};

}  // namespace Main::UI::Details
