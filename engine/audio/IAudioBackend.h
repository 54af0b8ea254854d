// An audio output the engine plays through: OpenAL Soft (engine/backends/openal) or the silent
// `NullAudioBackend`. Start with `CreateVoice`; `AudioSystem` owns the backend in use.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/IAudioVoice.h"

namespace Engine {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    /// A new voice; it may outlive the backend object and stays usable.
    virtual std::unique_ptr<IAudioVoice> CreateVoice() = 0;
    /// Gain over everything this backend plays (0 mutes).
    virtual void SetMasterGain(float gain) = 0;
    /// Short name for logs ("OpenAL Soft", "null").
    virtual std::string_view name() const = 0;
};

}  // namespace Engine
