// The title overlay shown while the level waits for its first touch: the title, the hint and the
// player's best score (once there is one). Touching the game area starts play, so its buttons do
// nothing. Registers itself as the service's main menu. When the stored settings cannot be saved
// it says so once, on the next title shown, with the reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

    /// The reason on the save notice now shown, or empty when none is.
    std::string saveNotice() const { return notice_; }

protected:
    Engine::ScreenHandlers Handlers() override;
    /// Follows the game world's best score and the stored settings' save notice.
    void LateUpdate() override;

private:
    void FollowBestScore();
    void FollowSaveNotice();
    void ShowSaveNotice(const std::string& reason);

    std::shared_ptr<App::IGameApp> gameApp_;
    std::int32_t shownBest_ = -1;
    std::string notice_;
};

}  // namespace Main::UI::Details
