// One finger on the screen as the input state reports it for the current frame.
// Start with `Input::touchCount()` and `Input::GetTouch(i)`.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

/// Where a finger is in its life, as seen by this frame.
enum class TouchPhase {
    Began,       ///< went down this frame
    Moved,       ///< moved this frame
    Stationary,  ///< down, and did not move this frame
    Ended,       ///< lifted this frame
    Canceled,    ///< taken away by the system this frame (not a lift)
};

struct Touch {
    /// Stable for the life of the finger; reused by later fingers.
    int fingerId = 0;
    /// Screen pixels, origin at the bottom left, y up.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame, in screen pixels.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
