// The screens of the running scene: takes from the game a press that lands on them before any
// `Update` reads it, moves the keyboard and controller focus and routes the pointer to them
// after every `Update`, then
// draws every canvas into one 2D draw list after the debug GUI pass, lowest sort order first.
// Start with `ScreenLayer layer(runtime)` and give `drawList()` to the window host as an overlay.
#pragma once

#include "engine/core/FrameHook.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScreenPointer.h"

namespace Engine {

class GlyphAtlas;

class ScreenLayer {
public:
    /// `atlas` defaults to `GlyphAtlas::Default()`.
    explicit ScreenLayer(Runtime& runtime, GlyphAtlas* atlas = nullptr);
    ScreenLayer(const ScreenLayer&) = delete;
    ScreenLayer& operator=(const ScreenLayer&) = delete;

    const DrawList2D& drawList() const { return list_; }
    /// Rebuilds the list now (the frame hook does this every frame).
    void Build();
    /// The pointer as the screens see it (whether a screen holds the press).
    const ScreenPointer& pointer() const { return pointer_; }
    /// The keyboard and controller focus of the screens.
    const FocusNavigator& focus() const { return focus_; }

private:
    Runtime& runtime_;
    GlyphAtlas* atlas_;
    DrawList2D list_;
    ScreenPointer pointer_;
    std::vector<Canvas*> canvases_;  // this frame's, topmost first
    FocusNavigator focus_;
    FrameHook takeHook_;
    FrameHook routeHook_;
    FrameHook drawHook_;
};

}  // namespace Engine
