// A scripted input source: tests and the self-playing demo press keys, move the pointer and
// put fingers down through it. Start with `input.AddSource(synthetic)`, then e.g. `PointerDown`;
// what you queue reaches the input state at its next `Update`, that is on the next frame.
//
//   synthetic.PointerDown({100, 200});   // next frame: GetMouseButtonDown(0)
//   synthetic.PointerMove({140, 200});   // the frame after (queue per frame with NextFrame)
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class SyntheticInput final : public IInputSource {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down on the next poll, up on the one after.
    void TapKey(KeyCode key);

    /// Moves the pointer and presses `button` (0: the primary pointer).
    void PointerDown(const glm::vec2& position, int button = 0);
    void PointerMove(const glm::vec2& position);
    void PointerUp(int button = 0);
    void Scroll(const glm::vec2& notches);
    void TypeText(std::string utf8);

    void TouchDown(int fingerId, const glm::vec2& position);
    void TouchMove(int fingerId, const glm::vec2& position);
    void TouchUp(int fingerId, const glm::vec2& position);
    void TouchCancel(int fingerId);

    /// What is queued after this call waits one more poll (spreads a gesture over frames).
    void NextFrame();
    /// Polls still needed to deliver everything queued.
    int pendingFrames() const { return static_cast<int>(frames_.size()); }

    void Poll(Input& input) override;

private:
    using Event = std::function<void(Input&)>;
    void Queue(Event event);

    std::vector<std::vector<Event>> frames_;
};

}  // namespace Engine
