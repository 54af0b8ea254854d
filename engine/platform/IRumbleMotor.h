// A vibration motor on the desktop: the rumble of an attached game controller.
// Start with `Rumble`; `SdlControllerRumble` drives SDL's game controllers.
#pragma once

#include <cstdint>

namespace Engine {

class IRumbleMotor {
public:
    virtual ~IRumbleMotor() = default;

    /// True when a controller that can rumble is attached.
    virtual bool Available() = 0;
    /// Rumbles at `strength` (0..1) for `milliseconds`, replacing any rumble under way; does
    /// nothing when no controller is attached.
    virtual void Rumble(float strength, std::uint32_t milliseconds) = 0;
    /// Stops any rumble under way.
    virtual void Stop() = 0;
};

}  // namespace Engine
