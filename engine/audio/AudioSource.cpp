/*
 * Drives one backend voice from a clip, pitch, volume, loop flag and mixer group. The setters keep
 * the value here and pass it on to the voice. Volume and group meet in ApplyGain, which also runs
 * when the volume of a group above changes, and the source stays registered with its group until
 * it is rerouted or destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// Backends need a positive rate; this is the slowest one we ask for.
constexpr float kMinimumPitch = 0.01f;

}  // namespace

AudioSource::AudioSource(AudioSystem& system)
    : system_(&system), voice_(system.backend().CreateVoice()) {}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      system_(other.system_),
      voice_(system_->backend().CreateVoice()),
      playOnAwake_(other.playOnAwake_) {
    clip_set(other.clip_);
    pitch_set(other.pitch_);
    loop_set(other.loop_);
    // Set directly, because the routing below ends in ApplyGain and sends this volume to the new
    // voice.
    volume_ = other.volume_;
    outputAudioMixerGroup_set(other.group_);
}

void AudioSource::OnAttached() {
    if (playOnAwake_ && clip_ && gameObject().activeInHierarchy()) {
        Play();
    }
}

AudioSource::~AudioSource() {
    if (group_) {
        group_->Detach(this);
    }
}

void AudioSource::clip_set(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    voice_->SetClip(clip_);
}

void AudioSource::pitch_set(float pitch) {
    pitch_ = pitch;
    // A pitch of 0 or -1 stays in pitch_ but reaches the voice as 0.01.
    voice_->SetPitch(std::max(pitch, kMinimumPitch));
}

void AudioSource::volume_set(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::loop_set(bool loop) {
    loop_ = loop;
    voice_->SetLooping(loop);
}

void AudioSource::outputAudioMixerGroup_set(std::shared_ptr<AudioMixerGroup> group) {
    if (group_) {
        // Unregister first: the assignment may drop the last reference to the old group.
        group_->Detach(this);
    }
    group_ = std::move(group);
    if (group_) {
        group_->Attach(this);
    }
    ApplyGain();
}

void AudioSource::Play() {
    if (clip_) {
        voice_->Play();
    }
}

void AudioSource::Stop() {
    voice_->Stop();
}

void AudioSource::Pause() {
    voice_->Pause();
}

void AudioSource::UnPause() {
    voice_->Resume();
}

float AudioSource::effectiveGain() const {
    return group_ ? volume_ * group_->gain() : volume_;
}

void AudioSource::ApplyGain() {
    voice_->SetGain(effectiveGain());
}

}  // namespace Engine
