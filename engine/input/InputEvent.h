// One thing an input source fed into the input state (a key went down, the pointer moved), as
// a value: a recorder keeps them, a replay feeds them again. Start with `ApplyTo` and the text
// form `ToText` / `Parse`, one event a line:
//
//   key 41 down | key 41 up | pointer 360 640 | button 0 down | scroll 0 1 | text "a"
//   touch-down 0 360 640 | touch-move 0 361 640 | touch-up 0 361 640 | touch-cancel 0
//   release-all | focus 0 | stick 0.5 -1 | shoulder 1 down
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace Engine {

class Input;

struct InputEvent {
    enum class Kind { Key, Pointer, Button, Scroll, Text, TouchDown, TouchMove, TouchUp, TouchCancel, ReleaseAll, Focus, Stick, Shoulder };

    Kind kind = Kind::Pointer;
    /// The key code, button, finger id, or shoulder (1: right).
    int code = 0;
    /// Down, held, or focused.
    bool on = false;
    /// A position in screen pixels, scroll notches or a stick.
    glm::vec2 value{0.0f};
    std::string text;

    static InputEvent Of(Kind kind, int code = 0, bool on = false, glm::vec2 value = glm::vec2(0.0f), std::string text = {}) {
        return InputEvent{kind, code, on, value, std::move(text)};
    }

    /// Feeds the event into `input` through the matching `Feed...` call.
    void ApplyTo(Input& input) const;

    /// The event's line (floats written so that they read back exactly).
    std::string ToText() const;
    /// The event of a line written by `ToText`; nullopt when the line is not one.
    static std::optional<InputEvent> Parse(std::string_view line);

    bool operator==(const InputEvent&) const = default;
};

}  // namespace Engine
