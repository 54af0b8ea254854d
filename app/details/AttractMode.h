// The demo in a window is an attract mode: the autopilot plays until a person presses a key, a
// mouse button or the screen, scrolls, or works a controller; then it lets go at once and the
// player has the game. Pointer moves alone do not count (a mouse nudged on the desk). Start with
// `AttractMode(input, pilotSource, handOver)`.
#pragma once

#include <functional>

namespace Engine {
class IInputSource;
class Input;
struct InputEvent;
}  // namespace Engine

namespace Main::App::Details {

class AttractMode {
public:
    /// Watches `input` for events from any source but `pilot`; calls `handOver` once, at the
    /// first that a person made.
    AttractMode(Engine::Input& input, const Engine::IInputSource& pilot, std::function<void()> handOver);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    bool handedOver() const { return handedOver_; }

    /// Whether `event` is something a person does on purpose.
    static bool IsDeliberate(const Engine::InputEvent& event);

private:
    Engine::Input& input_;
    int observer_ = 0;
    bool handedOver_ = false;
};

}  // namespace Main::App::Details
