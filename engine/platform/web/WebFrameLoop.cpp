// The page's frame loop. A page cannot block: `Run` starts an animation-frame loop and leaves
// main() by unwinding (emscripten_exit_with_live_runtime), with no destructor run, so the caller's
// objects stay where they are in memory. The unwinding resets the stack pointer to an outer
// frame, though, and any later call would then build its frames over those objects: the loop
// moves the stack pointer back below them before anything else runs, and keeps it there.
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/platform/FrameLoop.h"

namespace Engine::FrameLoop {

namespace {

// The page calls back with no state of its own: the frame lives here for the page's life.
std::function<bool()>& PageFrame() {
    static std::function<bool()> frame;
    return frame;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int RingfallPageFrame() {
    try {
        return PageFrame()() ? 1 : 0;
    } catch (const std::exception& error) {
        // What the desktop prints before it exits with 1; the page shows it in place of the game.
        std::fprintf(stderr, "ringfall: the game stopped: %s\n", error.what());
        EM_ASM({ if (Module.onAbort) Module.onAbort("the game stopped: " + UTF8ToString($0)); }, error.what());
        return 0;
    }
}

// `keep` is the lowest stack address still in use by the frames that unwound.
EM_JS(void, StartPageLoop, (std::uintptr_t keep), {
    // A microtask runs before any event of the page can call in: the first call already finds
    // the stack pointer below the kept frames.
    Promise.resolve().then(function() { stackRestore(keep); });
    var first = true;
    function frame() {
        var more = _RingfallPageFrame();
        if (first) {
            first = false;
            // Load to first frame, for whoever measures the page (scripts/web --measure).
            performance.mark("ringfall-first-frame");
        }
        if (more) requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);
});

void Run(std::function<bool()> frame, std::function<int()>) {
    PageFrame() = std::move(frame);
    // Paced by the display (requestAnimationFrame), which also stops while the tab is hidden.
    StartPageLoop(emscripten_stack_get_current());
    emscripten_exit_with_live_runtime();
}

}  // namespace Engine::FrameLoop
