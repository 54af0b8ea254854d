// A window that is not there: fixed size, no events, swaps do nothing. For headless runs.
// Start with `NullWindow window(720, 1280)`; it sets the screen size when built.
#pragma once

#include "engine/window/IWindow.h"

namespace Engine {

class NullWindow final : public IWindow {
public:
    /// std::invalid_argument ("width"/"height") unless both are positive.
    NullWindow(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool closeRequested() const override { return closeRequested_; }
    void RequestClose() override { closeRequested_ = true; }
    bool minimized() const override { return false; }
    bool fullscreen() const override { return false; }
    void fullscreen_set(bool) override {}
    bool vsync() const override { return false; }
    void SwapBuffers() override {}
    void Poll(Input&) override {}

private:
    int width_;
    int height_;
    bool closeRequested_ = false;
};

}  // namespace Engine
