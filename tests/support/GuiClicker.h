// Test helper: runs debug GUI frames with a scripted pointer, so a test can click a control.
//
//   GuiClicker gui({640, 360});
//   bool clicked = gui.Click({50, 20}, [&] { return gui.gui().Button({0, 0, 100, 40}, "+"); });
#pragma once

#include <functional>
#include <string>

#include "engine/debuggui/DebugGui.h"

namespace Testing {

class GuiClicker {
public:
    explicit GuiClicker(const glm::vec2& screenSize = {640, 360});

    Engine::DebugGui& gui() { return gui_; }
    Engine::DebugGuiInput& input() { return input_; }

    /// One frame with the current input; `draw` declares the controls.
    const Engine::DrawList2D& Frame(const std::function<void()>& draw);
    /// Hover, press and release at `pixel` over three frames; true when `draw` returned true in
    /// any of them (a button reports its click on release).
    bool Click(const glm::vec2& pixel, const std::function<bool()>& draw);
    /// Holds `key` for one frame, then releases it in the next.
    void PressKey(Engine::GuiKey key, const std::function<void()>& draw);
    /// Types UTF-8 `text` in one frame.
    void Type(const std::string& text, const std::function<void()>& draw);

private:
    Engine::DebugGui gui_;
    Engine::DebugGuiInput input_;
};

}  // namespace Testing
