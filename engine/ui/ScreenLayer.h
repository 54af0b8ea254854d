// Draws every canvas of the running scene into one 2D draw list each frame, after the debug
// GUI pass and before the frame is rendered. Start with `ScreenLayer layer(runtime)` and give
// `drawList()` to the window host as an overlay.
#pragma once

#include "engine/core/FrameHook.h"
#include "engine/ui/DrawList2D.h"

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

private:
    Runtime& runtime_;
    GlyphAtlas* atlas_;
    DrawList2D list_;
    FrameHook hook_;
};

}  // namespace Engine
