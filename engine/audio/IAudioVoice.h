// One playing channel of an audio backend: a clip, pitch, gain, looping, and its transport.
// Made by `IAudioBackend::CreateVoice`; `AudioSource` is the engine object that drives one.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

class IAudioVoice {
public:
    virtual ~IAudioVoice() = default;

    /// Puts a clip on the voice (none clears it); the voice stops first.
    virtual void SetClip(const std::shared_ptr<const AudioClip>& clip) = 0;
    /// Playback rate: 2 plays twice as fast and an octave higher. Must be positive.
    virtual void SetPitch(float pitch) = 0;
    /// Linear gain, 0 silent, 1 unchanged.
    virtual void SetGain(float gain) = 0;
    virtual void SetLooping(bool loop) = 0;

    /// Plays the clip from its start, also when playing or paused.
    virtual void Play() = 0;
    /// Stops and rewinds.
    virtual void Stop() = 0;
    /// Holds the position; `Resume` continues from it.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    /// True while the clip sounds (not when paused or finished).
    virtual bool IsPlaying() const = 0;
    /// Position in the clip, in seconds of clip time.
    virtual float Time() const = 0;
};

}  // namespace Engine
