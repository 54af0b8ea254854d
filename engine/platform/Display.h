// Whether this process has a screen to open a window on. A browser page always has its canvas.
#pragma once

#include <cstdlib>

namespace Engine::Display {

/// Desktop: DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set. Web: always.
inline bool Available() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("SDL_VIDEODRIVER") != nullptr;
#endif
}

}  // namespace Engine::Display
