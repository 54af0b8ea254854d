/*
 * Keeps a fixed pool of effect sources and decides which one a new effect gets. `sources_` and
 * `voices_` run in parallel, so one index names both a source and what it plays. When `Take` cuts
 * an effect short, a spare enters the pool slot and the old source moves to `fades_`, then joins
 * `spares_` once `Advance` has faded it out. A caller of `Take` must report the new effect through
 * `Started`, or the slot keeps the old effect's priority and age.
 */
#include "framework/audio/details/EffectVoices.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Quor::Audio::Details {

EffectVoices::EffectVoices(Engine::Runtime& runtime, Engine::GameObject& holder,
                           const std::shared_ptr<Engine::AudioMixerGroup>& group,
                           std::int32_t count, Engine::AudioSystem& system) {
    auto add = [&]() -> Engine::AudioSource& {
        auto& source = holder.AddComponent<Engine::AudioSource>(system);
        source.outputAudioMixerGroup_set(group);
        source.loop_set(false);
        return source;
    };
    // A negative count becomes an empty pool, from which `Take` returns none.
    std::size_t size = static_cast<std::size_t>(std::max(count, 0));
    sources_.reserve(size);
    voices_.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        sources_.emplace_back(add());
    }
    // Built now and reserved, so that playing an effect allocates nothing.
    spares_.reserve(kSpareCount);
    fades_.reserve(kSpareCount);
    for (int i = 0; i < kSpareCount; ++i) {
        spares_.emplace_back(add());
    }
    hook_ = Engine::FrameHook(runtime, Engine::FramePhase::FrameStart, [this, &runtime] {
        Advance(runtime.time().unscaledDeltaTime());
    });
}

Engine::AudioSource* EffectVoices::Free() const {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        // A paused source does not play, yet its effect is to go on.
        if (sources_[i] && !voices_[i].paused && !sources_[i]->isPlaying()) {
            return sources_[i].get();
        }
    }
    return nullptr;
}

Engine::AudioSource* EffectVoices::LastUnpaused() const {
    for (std::size_t i = sources_.size(); i-- > 0;) {
        if (sources_[i] && !voices_[i].paused) {
            return sources_[i].get();
        }
    }
    return nullptr;
}

Engine::AudioSource* EffectVoices::Take(SoundPriority priority) {
    if (Engine::AudioSource* free = Free()) {
        return free;
    }
    std::size_t victim = sources_.size();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (!sources_[i] || voices_[i].paused || voices_[i].priority > priority) {
            continue;
        }
        // For a Normal request over Low started 7th, Normal 3rd, High 1st and Low 5th, High is
        // skipped and the last slot wins: lowest priority first, then earliest start.
        if (victim == sources_.size() || voices_[i].priority < voices_[victim].priority ||
            (voices_[i].priority == voices_[victim].priority &&
             voices_[i].started < voices_[victim].started)) {
            victim = i;
        }
    }
    if (victim == sources_.size()) {
        return nullptr;
    }
    Engine::AudioSource* spare = Spare();
    if (spare == nullptr) {
        // Every spare is gone with its object: cut the effect without a fade.
        sources_[victim]->Stop();
        return sources_[victim].get();
    }
    // The volume is kept so that `EndFade` can restore it. `Spare` has just removed an entry from
    // `spares_` or `fades_`, so the two together stay within `kSpareCount` and their reserved
    // room.
    fades_.push_back({sources_[victim], sources_[victim]->volume(), kFadeSeconds});
    sources_[victim] = *spare;
    return spare;
}

void EffectVoices::Started(Engine::AudioSource& source, SoundPriority priority) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].get() == &source) {
            voices_[i] = {priority, nextStart_++, false};
            return;
        }
    }
}

Engine::AudioSource* EffectVoices::Spare() {
    // Spares whose object was destroyed are dropped on the way.
    while (!spares_.empty()) {
        Engine::WeakRef<Engine::AudioSource> spare = spares_.back();
        spares_.pop_back();
        if (spare) {
            return spare.get();
        }
    }
    // All spares are fading: the one that has faded longest ends now.
    while (!fades_.empty()) {
        // Copied because the erase destroys the entry; `EndFade` then stops the source and
        // restores its volume before it is reused.
        Fade oldest = fades_.front();
        fades_.erase(fades_.begin());
        if (oldest.source) {
            EndFade(oldest);
            return oldest.source.get();
        }
    }
    return nullptr;
}

void EffectVoices::EndFade(const Fade& fade) {
    fade.source->Stop();
    fade.source->volume_set(fade.volume);
}

void EffectVoices::Advance(float seconds) {
    for (auto fade = fades_.begin(); fade != fades_.end();) {
        fade->left -= seconds;
        if (!fade->source) {
            fade = fades_.erase(fade);
        } else if (fade->left <= 0 || !fade->source->isPlaying()) {
            EndFade(*fade);
            spares_.push_back(fade->source);
            fade = fades_.erase(fade);
        } else {
            // A fade from volume 1 with 0.02 of its 0.03 seconds left plays at about 0.67.
            fade->source->volume_set(fade->volume * fade->left / kFadeSeconds);
            ++fade;
        }
    }
}

void EffectVoices::StopAll() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        voices_[i].paused = false;
        if (sources_[i]) {
            sources_[i]->Stop();
        }
    }
    // No fade has more than `kFadeSeconds` left, so one such step ends them all and returns their
    // sources to `spares_`.
    Advance(kFadeSeconds);
}

void EffectVoices::PauseAll() {
    Advance(kFadeSeconds);  // an effect being cut short ends rather than waits
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        // Sources that are not playing stay unmarked, so `Free` can hand them out during the
        // pause.
        if (sources_[i] && sources_[i]->isPlaying()) {
            sources_[i]->Pause();
            voices_[i].paused = true;
        }
    }
}

void EffectVoices::ResumeAll() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (voices_[i].paused && sources_[i]) {
            sources_[i]->UnPause();
        }
        voices_[i].paused = false;
    }
}

}  // namespace Quor::Audio::Details
