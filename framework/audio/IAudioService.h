// The audio service: one music track and short effects from a pool of sources, an effects
// switch and two volumes kept in the stored settings. Start with `PlayRandomPitch(clip,
// priority)`: fever and interface sounds `High`, bounces `Low`. The implementation is
// `Details::AudioService`.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "framework/audio/SoundPriority.h"

namespace Quor::Audio {

using ClipRef = std::shared_ptr<const Engine::AudioClip>;

class IAudioService {
public:
    virtual ~IAudioService() = default;

    /// Loads the effects switch and both volumes from the stored settings and applies them.
    virtual void Initialize() = 0;
    /// Plays the clip named `name` of the audio folder on the music source.
    virtual void PlayMusic(std::string_view name, bool loop) = 0;
    virtual void StopMusic() = 0;
    /// Plays the named clip as an effect; with `force` the last source is taken when all play.
    virtual void PlaySound(std::string_view name, bool force) = 0;
    /// Plays `clip` as an effect at a random pitch, at `SoundPriority::Normal`.
    virtual void PlayRandomPitch(const ClipRef& clip) = 0;
    /// Plays `clip` at a random pitch on a free source or, when all are busy, on the source of
    /// the oldest effect of the lowest priority not above `priority` (that effect fades out);
    /// when every source plays something more important it is refused with a warning.
    virtual void PlayRandomPitch(const ClipRef& clip, SoundPriority priority) = 0;
    /// Plays one of `clips`, chosen at random, at a random pitch; nothing for an empty list.
    virtual void PlayRandomSound(std::span<const ClipRef> clips) = 0;
    virtual void PlayRandomSound(std::span<const ClipRef> clips, SoundPriority priority) = 0;

    virtual bool GetUseSFX() const = 0;
    /// Sets and stores the effects switch; effects already playing go on.
    virtual void SetUseSFX(bool bOK) = 0;
    /// Effects volume, 0 to 1.
    virtual float GetSfxVolume() const = 0;
    /// Sets, stores and applies the effects volume.
    virtual void SetSfxVolume(float volume) = 0;
    virtual float GetMusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;

    /// Pauses every effect that plays and ducks the music (the game is paused beneath a screen).
    /// Paused effects keep their sources: effects played meanwhile, such as the pause screen's
    /// clicks, take other ones. Pauses nest: each needs its `ResumeAll`.
    virtual void PauseAll() = 0;
    /// Ends one `PauseAll`; the last one continues everything it paused, from where it was.
    virtual void ResumeAll() = 0;
};

}  // namespace Quor::Audio
