// The hidden developer menu. Locked at first: holding the unlock sequence's finger counts one
// after the other (or, in easy mode, nothing) brings up a small "+" button that opens it; open,
// it draws the game's developer content and the log panel, scaled from a reference layout.
// Start with `DevPanel panel(&overlay, 640, 360, easyMode, false)` and call `Show()` in every
// debug GUI pass.
#pragma once

#include <glm/glm.hpp>

#include <array>

#include "framework/dev/IGameDevPanel.h"
#include "framework/dev/LogPanel.h"

namespace Engine {
class DebugGui;
class Input;
}  // namespace Engine

namespace Quor::Dev {

class DevPanel {
public:
    enum class State { Lock = 0, FirstUnlock = 1, SecondUnlock = 2, ThirdUnlock = 3, ShowButton = 4, DevMode = 5 };

    /// Finger counts held still, one per step from `Lock` to `ShowButton`; each two or more.
    using UnlockSequence = std::array<int, 4>;
    /// The sequence the game ships with. Not shown anywhere on screen.
    static constexpr UnlockSequence kUnlockSequence{3, 2, 4, 2};

    static constexpr const char* stateMark1 = ".";
    static constexpr const char* stateMark2 = "'";
    static constexpr const char* stateMark3 = ":";

    /// std::invalid_argument ("gameDevPanel") when null, ("unlockSequence") when a count is
    /// below two.
    DevPanel(IGameDevPanel* gameDevPanel, float width, float height, bool easyMode, bool buttonDown,
             UnlockSequence unlockSequence = kUnlockSequence);

    /// One debug GUI pass with the current GUI and input: advances the lock or draws the menu.
    void Show();
    void Show(Engine::DebugGui& gui, const Engine::Input& input);
    /// Back to `ShowButton` in easy mode, else to `Lock`.
    void CloseDevMode();
    /// Makes the log panel visible.
    void ShowLog() { logPanel_.Show(); }

    State state() const { return state_; }
    LogPanel& logPanel() { return logPanel_; }
    bool easyMode() const { return easyMode_; }
    /// True when exactly `count` fingers are down and all of them are held still.
    static bool AreTouchs(const Engine::Input& input, int count);

private:
    void StepCheck(Engine::DebugGui& gui, const Engine::Input& input, int count, State next);
    void ButtonCheck(Engine::DebugGui& gui, const Engine::Input& input);
    void DrawMenu(Engine::DebugGui& gui);

    float originalWidth_;
    float originalHeight_;
    LogPanel logPanel_;
    bool easyMode_;
    bool buttonDown_;
    IGameDevPanel* gameDevPanel_;
    UnlockSequence unlockSequence_;
    glm::vec3 scale_{1.0f};
    bool prevTouching_ = false;
    State state_ = State::Lock;
};

}  // namespace Quor::Dev
