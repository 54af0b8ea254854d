// Rumble of the first attached SDL game controller; nothing happens while none is attached.
// Start with the constructor; controllers plugged in later are found on the next call.
#pragma once

#include "engine/platform/IRumbleMotor.h"

namespace Engine {

class SdlControllerRumble final : public IRumbleMotor {
public:
    SdlControllerRumble();
    ~SdlControllerRumble() override;
    SdlControllerRumble(const SdlControllerRumble&) = delete;
    SdlControllerRumble& operator=(const SdlControllerRumble&) = delete;

    bool Available() override;
    void Rumble(float strength, std::uint32_t milliseconds) override;
    void Stop() override;

private:
    void* Controller();

    bool initialised_ = false;
    void* controller_ = nullptr;
};

}  // namespace Engine
