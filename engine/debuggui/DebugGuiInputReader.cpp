/*
 * Builds one frame of GUI input by polling the engine's state; `ReadCurrent` supplies the current
 * input and screen size to `Read`.
 */
#include "engine/debuggui/DebugGuiInputReader.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/window/Screen.h"

namespace Engine {

DebugGuiInput DebugGuiInputReader::Read(const Input& input, const glm::vec2& screenSize) {
    DebugGuiInput out;
    out.screenSize = screenSize;
    const glm::vec3 mouse = input.mousePosition();
    // Flips y: on a screen 360 high, an engine y of 100 becomes 260.
    out.pointer = {mouse.x, screenSize.y - mouse.y};
    for (int i = 0; i < Input::kMouseButtonCount; ++i) {
        out.buttons[static_cast<std::size_t>(i)] = input.GetMouseButton(i);
    }
    // A held left button wins over touch. A finger that ended or was cancelled still sets the
    // pointer, so the release lands where the finger was.
    if (!out.buttons[0] && input.touchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        out.pointer = {touch.position.x, screenSize.y - touch.position.y};
        out.buttons[0] = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    const std::pair<GuiKey, KeyCode> keys[] = {
        {GuiKey::Backspace, KeyCode::Backspace}, {GuiKey::Enter, KeyCode::Return},
        {GuiKey::Left, KeyCode::LeftArrow},      {GuiKey::Right, KeyCode::RightArrow},
        {GuiKey::Up, KeyCode::UpArrow},          {GuiKey::Down, KeyCode::DownArrow},
        {GuiKey::Tab, KeyCode::Tab},             {GuiKey::Escape, KeyCode::Escape},
    };
    for (const auto& [gui, key] : keys) {
        out.keys[static_cast<std::size_t>(gui)] = input.GetKey(key);
    }
    out.text = input.inputString();
    return out;
}

DebugGuiInput DebugGuiInputReader::ReadCurrent() {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (!Input::HasCurrent()) {
        // The pointer keeps its default of -1, -1, which means no pointer.
        DebugGuiInput empty;
        empty.screenSize = screen;
        return empty;
    }
    return Read(Input::Current(), screen);
}

}  // namespace Engine
