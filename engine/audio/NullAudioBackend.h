// The silent audio backend: voices keep time as if they played (a clip of 1 s at pitch 2 plays
// for 0.5 s), so code above sees sources finish. Start with the constructor; pass a clock in tests.
#pragma once

#include <functional>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    /// Seconds from any fixed origin; the default reads the steady clock.
    using Clock = std::function<double()>;

    explicit NullAudioBackend(Clock clock = {});

    std::unique_ptr<IAudioVoice> CreateVoice() override;
    void SetMasterGain(float) override {}
    std::string_view name() const override { return "null"; }

private:
    Clock clock_;
};

}  // namespace Engine
