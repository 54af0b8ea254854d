// The primary pointer of one frame as a single thing, whether a mouse or a finger moves it.
// Start with `Input::primaryPointer()` (the screens) or `Input::gamePointer()` (the game).
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct PointerState {
    bool down = false;  ///< went down this frame
    bool held = false;  ///< down this frame, including the frame it went down
    bool up = false;    ///< went up this frame
    /// Screen pixels, origin bottom left; zero when nothing points.
    glm::vec2 position{0.0f};
};

}  // namespace Engine
