// The size of the screen the game draws to, in pixels, as the window last reported it.
// Start with `Screen::width()`/`height()`; the window sets them, headless runs keep the default.
#pragma once

namespace Engine {

class Screen {
public:
    /// Size a headless run reports before any window exists: a portrait phone, in pixels.
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    /// Drawable width and height in pixels (not window points on a high-DPI display).
    static int width() { return width_; }
    static int height() { return height_; }
    /// std::invalid_argument ("width"/"height") unless both are positive.
    static void size_set(int width, int height);

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace Engine
