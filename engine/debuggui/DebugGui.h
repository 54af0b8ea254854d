// The immediate-mode debug GUI: Dear ImGui driven by the engine's input, drawn through the 2D
// draw list. Controls are declared anew every frame between `BeginFrame` and `EndFrame`:
//
//   gui.BeginFrame(input);
//   if (gui.Button({10, 10, 80, 30}, "+")) { open = true; }
//   gui.Label({10, 50, 200, 30}, "무적", {{1, 0, 0, 1}, 24});
//   const Engine::DrawList2D& list = gui.EndFrame();
//
// Rectangles are in GUI units (origin top left); the GUI transform (`scale_set`) turns them
// into pixels, as the developer panels do to fit a reference layout to the screen. Controls
// without a rectangle flow in the current layout group (`BeginRow`/`BeginColumn`).
// Fonts come from `DebugGuiFonts`: the game's text font with an installed NanumGothic's Hangul,
// built at the drawn sizes with the characters drawn.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/debuggui/DebugGuiTypes.h"
#include "engine/ui/DrawList2D.h"

struct ImGuiContext;

namespace Engine {

class UiTexture;

class DebugGui {
public:
    /// Base font size of the GUI, in pixels at scale 1.
    static constexpr float kBaseFontSize = kDebugGuiBaseFontSize;

    DebugGui();
    ~DebugGui();
    DebugGui(const DebugGui&) = delete;
    DebugGui& operator=(const DebugGui&) = delete;

    /// The debug GUI created last and still alive; std::logic_error when there is none.
    static DebugGui& Current();
    static bool HasCurrent();

    // [SECTION] Frame
    /// Starts a frame with this input. std::logic_error when a frame is already open.
    void BeginFrame(const DebugGuiInput& input);
    /// Ends the frame and returns what it drew (valid until the next `EndFrame`).
    const DrawList2D& EndFrame();
    bool inFrame() const { return inFrame_; }
    /// Screen size of the current frame, in pixels.
    glm::vec2 screenSize() const { return screenSize_; }
    /// The font atlas texture the draw list samples.
    const UiTexture& fontTexture() const;

    // [SECTION] State
    /// The GUI transform: a scale from GUI units to pixels (1, 1 at the start of each frame).
    glm::vec2 scale() const { return scale_; }
    void scale_set(const glm::vec2& value);
    /// Text keeps its shape under a stretching transform: it scales by min(x, y) and is drawn
    /// in a font rasterised at that size (from the frame after a size first shows).
    float textScale() const;
    /// Whether controls react to input (drawn dimmed when not); true at the start of a frame.
    bool enabled() const { return enabled_; }
    void enabled_set(bool value) { enabled_ = value; }

    /// Whether the last finished frame drew a control or window at `pixel` (origin top left):
    /// a press there is the GUI's, not the game's.
    bool TakesPointerAt(const glm::vec2& pixel) const;

    // [SECTION] Controls at a rectangle
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {});
    /// True in the frame the button is clicked (pressed and released over it).
    bool Button(const GuiRect& rect, std::string_view text);
    /// A framed box with an optional centred text.
    void Box(const GuiRect& rect, std::string_view text = {});
    /// Decides whether a typed character may enter a text field.
    using CharFilter = std::function<bool(char32_t)>;

    /// A multi-line text field editing `text`; true when this frame changed it. `accept`, when
    /// set, drops typed characters it refuses.
    bool TextArea(const GuiRect& rect, std::string& text, const CharFilter& accept = {});
    /// A check box; returns the value after this frame's clicks.
    bool Toggle(const GuiRect& rect, bool value, std::string_view text);
    /// A movable window with `id`; `content` draws inside it in layout mode. Returns where the
    /// window is now (moved by dragging its title bar); pass that back next frame.
    GuiRect Window(int id, const GuiRect& rect, std::string_view title, const std::function<void()>& content);
    /// A clipped, scrollable region at `rect`; `scroll` is read and written back.
    void BeginScrollView(const GuiRect& rect, glm::vec2& scroll, const glm::vec2& contentSize = {0, 0});
    void EndScrollView();

    // [SECTION] Controls in layout
    void Label(std::string_view text, const GuiStyle& style = {});
    /// `size` in GUI units; 0 components fit the text.
    bool Button(std::string_view text, const glm::vec2& size = {0, 0});
    void Box(std::string_view text, const glm::vec2& size);
    bool TextArea(std::string& text, const glm::vec2& size = {0, 0}, const CharFilter& accept = {});
    bool Toggle(bool value, std::string_view text);
    /// Controls between these stand side by side.
    void BeginRow();
    void EndRow();
    /// Controls between these stand one under the other.
    void BeginColumn();
    void EndColumn();

private:
    struct Group {
        bool row;
        bool first;
    };
    class Placement;
    class FontScope;

    struct PointerArea {
        glm::vec2 min, max;
    };
    void Activate() const;
    void NoteItemTakesPointer();
    void NoteWindowTakesPointer();
    void BeforeLayoutItem();
    int NextId() { return ordinal_++; }
    glm::vec2 ToPixels(const glm::vec2& gui) const { return gui * scale_; }
    static float SizeOf(const GuiStyle& style) {
        return style.fontSize > 0 ? static_cast<float>(style.fontSize) : kBaseFontSize;
    }
    void DrawBox(std::string_view text, const glm::vec2& size);
    bool DrawTextArea(std::string& text, const glm::vec2& size, const CharFilter& accept);

    ImGuiContext* context_ = nullptr;
    DebugGui* previousCurrent_ = nullptr;
    bool inFrame_ = false;
    bool pressHeldBack_ = false;
    bool leftReported_ = false;
    glm::vec2 lastPointer_{-1.0f};
    bool enabled_ = true;
    glm::vec2 scale_{1.0f};
    glm::vec2 screenSize_{0.0f};
    int ordinal_ = 0;
    std::vector<Group> groups_;
    std::unordered_map<int, GuiRect> windows_;  // rectangle each window id was handed back
    std::unordered_map<int, glm::vec2> scrolls_;
    std::vector<int> openScrolls_;
    struct ScrollTarget {
        glm::vec2* scroll;
        glm::vec2 savedCursor;
    };
    std::vector<ScrollTarget> scrollTargets_;
    std::vector<PointerArea> pointerAreas_;      // the controls and windows of the open frame
    std::vector<PointerArea> lastPointerAreas_;  // those of the last finished frame
    DrawList2D drawList_;
};

}  // namespace Engine
