// What a run of the game did on a frame, as short texts an input log keeps: the ball going into
// fever, and every level's end with its level and score. A recording writes them; a replay
// checks that its run makes the same on the same frames. Start with `Take()` once per frame.
//
//   fever
//   level 3 cleared score 540
#pragma once

#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Main::App::Details {

class RunMarks {
public:
    explicit RunMarks(Engine::Runtime& runtime) : runtime_(runtime) {}

    /// The marks of the frame that is ending (call at its end).
    std::vector<std::string> Take();

private:
    Engine::Runtime& runtime_;
    bool ended_ = false;
    bool fever_ = false;
};

}  // namespace Main::App::Details
