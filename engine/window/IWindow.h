// A window with a GL context: size, close request, minimised state, fullscreen, buffer swap.
// Start with `SdlWindow` (engine/backends/sdl) for a real window or `NullWindow` for headless
// runs. A window is also the input source of its events (`Poll` feeds the input state).
#pragma once

#include <optional>

#include "engine/input/IInputSource.h"
#include "engine/window/WindowPlacement.h"

namespace Engine {

class IWindow : public IInputSource {
public:
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The user asked to close the window (or `RequestClose` was called).
    virtual bool closeRequested() const = 0;
    virtual void RequestClose() = 0;
    /// The window is minimised: nothing is visible, the game clock should not run.
    virtual bool minimized() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void fullscreen_set(bool value) = 0;
    /// True when swaps wait for the display refresh.
    virtual bool vsync() const = 0;
    /// Shows what was drawn since the last swap.
    virtual void SwapBuffers() = 0;
    /// Where a desktop window stands (its windowed rectangle) and whether it is fullscreen, to
    /// remember between runs; none for a window that is not on a desktop.
    virtual std::optional<WindowPlacement> placement() const { return std::nullopt; }
};

}  // namespace Engine
