// The game's content of the developer panel: the frame time, level skips, invincibility, a wipe
// of the stored settings, the log and a way out. A scene object of the game scene, drawn on the
// debug GUI and active (with the debug value panel) only in developer mode.
// Start with `OnGUIRender`, which `DevPanel` calls once it is open.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/debuggui/DebugGuiTypes.h"
#include "engine/di/IInjectable.h"
#include "framework/dev/DevPanel.h"
#include "framework/dev/IGameDevPanel.h"

namespace Main::App {
class IGameApp;
}
namespace Quor::Dev {
class DebugPanel;
}

namespace Main::Game::Details {

class GameWorld;
class LevelClear;
class TweaksHandler;

class GameDevPanel final : public Engine::Behaviour, public Engine::IInjectable, public Quor::Dev::IGameDevPanel {
public:
    // Where the content stands in the panel's reference layout (`width` x `height`).
    static constexpr Engine::GuiRect kFrameTimeRect{10, 8, 300, 30};
    static constexpr Engine::GuiRect kSkipRect{10, 44, 150, 40};
    static constexpr Engine::GuiRect kSkipFiveRect{170, 44, 150, 40};
    static constexpr Engine::GuiRect kInvincibleRect{10, 92, 150, 32};
    static constexpr Engine::GuiRect kResetRect{10, 132, 150, 40};
    static constexpr Engine::GuiRect kLogRect{10, 180, 150, 40};
    static constexpr Engine::GuiRect kCloseRect{10, 228, 150, 40};

    Engine::GuiStyle fpsStyle{{1.0f, 1.0f, 0.4f, 1.0f}, 22};
    float width = 640.0f;
    float height = 360.0f;
    bool easyMode = true;

    GameDevPanel() = default;
    GameDevPanel(const GameDevPanel& other);

    /// Stores the game world, the level-clear rule and the developer switches, makes the developer panel and enables
    /// this component and the debug value panel only in developer mode.
    void Inject(Engine::Container& container) override;
    void OnGUIRender() override;

    /// "{0:0.0} ms ({1:0.} fps)" of a smoothed frame time in seconds.
    static std::string FrameTimeLabel(float seconds);

    Quor::Dev::DevPanel* devPanel() const { return devPanel_.get(); }

protected:
    void OnGUI() override;

private:
    std::shared_ptr<App::IGameApp> gameApp_;
    GameWorld* gameworld_ = nullptr;
    std::shared_ptr<LevelClear> levelClear_;
    std::shared_ptr<TweaksHandler> tweaks_;
    std::unique_ptr<Quor::Dev::DevPanel> devPanel_;
};

}  // namespace Main::Game::Details
