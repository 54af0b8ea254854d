// Plays one clip at a time: pitch, volume, looping, routing to a mixer group, and its transport
// (Play, Stop, Pause, UnPause). Start with `clip_set` and `Play`. A component: add it to a scene
// object with `AddComponent<AudioSource>()`, or keep one on its own.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/IAudioVoice.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    /// A stopped source with no clip, pitch 1, volume 1, not looping, unrouted.
    explicit AudioSource(AudioSystem& system = AudioSystem::Shared());
    /// A stopped source with the same clip, settings and routing, on a voice of its own.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Puts a clip on the source; a playing source stops.
    void clip_set(std::shared_ptr<const AudioClip> clip);

    float pitch() const { return pitch_; }
    /// Playback rate; values at or below 0 play at the slowest rate the backend has.
    void pitch_set(float pitch);

    /// Linear volume, clamped to 0..1.
    float volume() const { return volume_; }
    void volume_set(float volume);

    bool loop() const { return loop_; }
    void loop_set(bool loop);

    /// Whether the source starts when it is attached to an active object with a clip.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake_set(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    /// Routes the source to a group (none plays unrouted); the group's gain applies at once.
    void outputAudioMixerGroup_set(std::shared_ptr<AudioMixerGroup> group);

    /// Plays the clip from the start; nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    /// Continues a paused clip from where it was paused.
    void UnPause();

    /// True while the clip sounds.
    bool isPlaying() const { return voice_->IsPlaying(); }
    /// Position in the clip, in seconds.
    float time() const { return voice_->Time(); }

    /// The gain the backend applies: volume times the group's gain.
    float effectiveGain() const;

protected:
    void OnAttached() override;

private:
    friend class AudioMixerGroup;
    void ApplyGain();

    AudioSystem* system_;
    std::unique_ptr<IAudioVoice> voice_;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
};

}  // namespace Engine
