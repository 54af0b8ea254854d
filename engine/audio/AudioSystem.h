// The audio output of the program: one backend (OpenAL Soft, or the silent null backend when no
// device opens) and the mute switch. Start with `Shared`; `AudioSource` plays through it.
#pragma once

#include <memory>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);

    /// The program's audio system, opened on first use: OpenAL Soft on the default device, or,
    /// when that fails (or `UseSilence` was called first), the null backend after one warning.
    static AudioSystem& Shared();

    /// Makes `Shared` use the null backend (headless runs). Only works before its first use.
    static void UseSilence();

    /// OpenAL Soft on the default device, or the null backend after one warning tagged "Audio".
    static std::unique_ptr<IAudioBackend> OpenBestBackend();

    IAudioBackend& backend() { return *backend_; }

    bool muted() const { return muted_; }
    /// Silences everything at once, or brings it back.
    void muted_set(bool muted);

private:
    std::unique_ptr<IAudioBackend> backend_;
    bool muted_ = false;
};

}  // namespace Engine
