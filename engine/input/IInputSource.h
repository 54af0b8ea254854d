// Something that feeds events into the input state once per frame: a window, or a script.
// Start with `Input::AddSource`; `Input::Update` calls every source's `Poll` each frame.
#pragma once

namespace Engine {

class Input;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// Delivers the events gathered since the last poll to `input`.
    virtual void Poll(Input& input) = 0;
};

}  // namespace Engine
