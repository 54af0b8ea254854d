// The edge flash of the game scene: the screen's edges flare when a fever ends with "CRASH".
// It listens to the game's `FeelSignals` and shows itself only while the flash plays; reduced
// motion keeps it dark. The
// scene sets the markup ("UI/EdgeFlash"); start with `Flash()`.
#pragma once

#include <memory>

#include "ui/details/UIBasePanel.h"

namespace Main::Game {
struct FeelSignals;
}

namespace Main::UI::Details {

class UIEdgeFlash final : public UIPanel<IUIPanel> {
public:
    void Inject(Engine::Container& container) override;
    void Flash();

protected:
    Engine::ScreenHandlers Handlers() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Game::FeelSignals> signals_;
};

}  // namespace Main::UI::Details
