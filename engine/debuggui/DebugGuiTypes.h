// Small value types of the debug GUI: rectangles, label styles and one frame's input.
// Start with `DebugGui` (engine/debuggui/DebugGui.h); these are what its calls take.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace Engine {

/// Pixel height of the GUI's text when a label asks for no size.
inline constexpr float kDebugGuiBaseFontSize = 18.0f;

/// A rectangle in GUI units (origin top left, y down), before the GUI transform.
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

/// How a label looks: text colour and font size (0: the GUI's base size).
struct GuiStyle {
    glm::vec4 color{1.0f};
    int fontSize = 0;
};

/// Keys the debug GUI's text fields edit with.
enum class GuiKey { Backspace, Delete, Enter, Left, Right, Up, Down, Tab, Escape, Count };

/// Everything one debug GUI frame reads: screen, pointer, keys and typed text.
struct DebugGuiInput {
    glm::vec2 screenSize{640.0f, 360.0f};  ///< pixels
    glm::vec2 pointer{-1.0f, -1.0f};       ///< pixels, origin top left; negative: no pointer
    std::array<bool, 3> buttons{};         ///< held: left, right, middle
    float wheel = 0.0f;                    ///< notches, positive away from the user
    std::array<bool, static_cast<std::size_t>(GuiKey::Count)> keys{};  ///< held
    std::string text;                      ///< UTF-8 typed since the last frame
    float deltaTime = 1.0f / 60.0f;        ///< seconds
};

}  // namespace Engine
