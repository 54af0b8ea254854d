// The effect sources of the audio service and which one plays the next effect: a free one, or
// the oldest one playing the least important effect, whose sound then fades out on a spare
// source for `kFadeSeconds`. Start with `Take`; `AudioService` owns one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "framework/audio/SoundPriority.h"

namespace Quor::Audio::Details {

class EffectVoices {
public:
    /// Length of the fade of a cut-short effect, in seconds of real time.
    static constexpr float kFadeSeconds = 0.03f;
    /// Spare sources that carry cut-short effects while they fade.
    static constexpr int kSpareCount = 4;

    /// Adds `count` pool sources and then the spares to `holder`, routed to `group`, not
    /// looping; fades advance every frame of `runtime`.
    EffectVoices(Engine::Runtime& runtime, Engine::GameObject& holder,
                 const std::shared_ptr<Engine::AudioMixerGroup>& group, std::int32_t count,
                 Engine::AudioSystem& system);

    /// The pool, in pool order (a source that took over a cut-short effect's place stands in
    /// its slot); entries read as none once their object is destroyed.
    const std::vector<Engine::WeakRef<Engine::AudioSource>>& sources() const { return sources_; }

    /// The first pool source neither playing nor paused, or none.
    Engine::AudioSource* Free() const;
    /// A source for an effect of `priority`: a free one, else the one playing the oldest effect
    /// of the lowest priority at or below `priority`, whose effect fades out elsewhere; none
    /// when every source plays something more important or is paused.
    Engine::AudioSource* Take(SoundPriority priority);
    /// Records that `source` (of the pool) now plays an effect of `priority`.
    void Started(Engine::AudioSource& source, SoundPriority priority);
    /// Stops every pool source and every fading effect.
    void StopAll();
    /// Pauses every playing effect (a fading one ends); paused sources stay taken until
    /// `ResumeAll`, so effects played meanwhile use the others.
    void PauseAll();
    /// Continues every effect `PauseAll` paused.
    void ResumeAll();
    /// The last pool source that is not paused, or none.
    Engine::AudioSource* LastUnpaused() const;

    /// Moves every fade on by `seconds`; the frame hook calls it.
    void Advance(float seconds);

private:
    struct Voice {
        SoundPriority priority = SoundPriority::Low;
        std::uint64_t started = 0;  // order of starting; the smallest is the oldest
        bool paused = false;
    };
    struct Fade {
        Engine::WeakRef<Engine::AudioSource> source;
        float volume = 1;
        float left = 0;
    };

    Engine::AudioSource* Spare();
    static void EndFade(const Fade& fade);

    std::vector<Engine::WeakRef<Engine::AudioSource>> sources_;
    std::vector<Voice> voices_;
    std::vector<Engine::WeakRef<Engine::AudioSource>> spares_;
    std::vector<Fade> fades_;  // oldest first
    std::uint64_t nextStart_ = 1;
    Engine::FrameHook hook_;
};

}  // namespace Quor::Audio::Details
