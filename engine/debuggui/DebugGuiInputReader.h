// Turns the engine's input state into the debug GUI's input of one frame: the pointer (or the
// first finger on a touch screen), mouse buttons, the editing keys and the letters, digits and
// spaces typed (the engine's keys carry no other characters).
// Start with `DebugGuiInputReader::Read(Input::Current(), {Screen::width(), Screen::height()})`.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/debuggui/DebugGuiTypes.h"

namespace Engine {

class Input;

class DebugGuiInputReader {
public:
    /// `screenSize` in pixels; the engine's pointer (origin bottom left) becomes the GUI's
    /// (origin top left). A finger down counts as the left button held where it is.
    static DebugGuiInput Read(const Input& input, const glm::vec2& screenSize);
    /// The same with the current input state and screen size; an empty frame without input.
    static DebugGuiInput ReadCurrent();
};

}  // namespace Engine
