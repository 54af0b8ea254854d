#include <chrono>
#include <thread>

#include "engine/platform/FrameLoop.h"

namespace Engine::FrameLoop {

void Run(std::function<bool()> frame, std::function<int()> frameRate) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const Clock::time_point start = Clock::now();
        if (!frame()) {
            return;
        }
        const int rate = frameRate();
        if (rate > 0) {
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
        }
    }
}

}  // namespace Engine::FrameLoop
