// The audio backend over OpenAL Soft: one device and context, a source per voice, a buffer per
// clip (uploaded on first play, freed with the clip), long clips streamed. Start with `Open`. OpenAL calls go to the
// current context, which is that of the device opened last: keep one device open at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/EngineConfig.h"
#include "engine/audio/IAudioBackend.h"

namespace Engine {

class OpenALBackend final : public IAudioBackend {
public:
    struct Device;

    /// Opens the default output device; clips of `streamFromSeconds` and longer play streamed
    /// (`OpenALStream`). Throws std::runtime_error saying why when it cannot.
    static std::unique_ptr<OpenALBackend> Open(float streamFromSeconds = Config::kStreamedClipSeconds);

    OpenALBackend(std::shared_ptr<Device> device, float streamFromSeconds);
    ~OpenALBackend() override;

    std::unique_ptr<IAudioVoice> CreateVoice() override;
    void SetMasterGain(float gain) override;
    std::string_view name() const override { return "OpenAL Soft"; }

private:
    std::shared_ptr<Device> device_;
    float streamFromSeconds_;
};

}  // namespace Engine
