// A rendering backend: draws a `RenderFrame` and reads back what it drew.
// Start with `GlRenderer` (engine/backends/gl) in a window or `NullRenderer` for headless runs.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Draws the frame into the current target (the window's back buffer).
    virtual void Render(const RenderFrame& frame) = 0;
    /// What the last `Render` drew, rows from the top. std::logic_error when the backend draws
    /// nothing to read.
    virtual Image ReadPixels() = 0;
    /// Frames drawn since creation.
    virtual int frameCount() const = 0;
};

}  // namespace Engine
