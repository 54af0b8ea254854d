/*
 * Owns the output backend and chooses it once for the shared system. The first call of Shared
 * fixes the choice: an earlier silence request selects the null backend without trying a device,
 * otherwise OpenAL is opened and a runtime error falls back to the null backend.
 */
#include "engine/audio/AudioSystem.h"

#include <stdexcept>

#include "engine/audio/NullAudioBackend.h"
#include "engine/backends/openal/OpenALBackend.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// A function-local static is ready even when UseSilence runs during static initialization.
bool& SilenceRequested() {
    static bool requested = false;
    return requested;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) {
        throw std::invalid_argument("backend");
    }
}

AudioSystem& AudioSystem::Shared() {
    static AudioSystem system(SilenceRequested() ? std::make_unique<NullAudioBackend>()
                                                 : OpenBestBackend());
    return system;
}

void AudioSystem::UseSilence() {
    SilenceRequested() = true;
}

std::unique_ptr<IAudioBackend> AudioSystem::OpenBestBackend() {
    try {
        return OpenALBackend::Open();
    } catch (const std::runtime_error& error) {
        Log::Warning("Audio", "No audio device ({0}); sounds play silently", error.what());
        return std::make_unique<NullAudioBackend>();
    }
}

void AudioSystem::muted_set(bool muted) {
    muted_ = muted;
    backend_->SetMasterGain(muted ? 0.0f : 1.0f);
}

}  // namespace Engine
