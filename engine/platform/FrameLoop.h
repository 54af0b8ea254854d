// The loop of a real-clock run. The process owns it on the desktop; in a browser the page does,
// calling back once per display frame. Start with `FrameLoop::Run`.
#pragma once

#include <functional>

namespace Engine::FrameLoop {

/// Calls `frame` once per frame until it answers false. `frameRate` is asked before each frame:
/// above 0 the loop waits out the rest of 1/rate seconds, else it runs as fast as it can.
/// The desktop returns after the last frame. A browser page never returns here: the page runs the
/// frames, and what lives on the caller's stack lives on with them.
void Run(std::function<bool()> frame, std::function<int()> frameRate);

}  // namespace Engine::FrameLoop
