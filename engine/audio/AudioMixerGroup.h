// One group of an `AudioMixer`: a volume in decibels over every source routed to it and to its
// child groups. Start with `gain`; groups are made by `AudioMixer::AddGroup`.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioSource;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDb);
    ~AudioMixerGroup();
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    /// Names from the top group down, joined by "/" ("Master/Sfx").
    std::string path() const;
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    /// The group's own volume in decibels; -80 dB and below is silence.
    float volumeDb() const { return volumeDb_; }
    /// Sets the volume and applies it at once to every source routed here or below.
    void volumeDb_set(float volumeDb);

    /// Linear gain of this group and all groups above it.
    float gain() const;

    /// Linear gain of a decibel value: 0 dB is 1, -80 dB and below is 0.
    static float DecibelsToGain(float decibels);

private:
    friend class AudioSource;
    void Attach(AudioSource* source);
    void Detach(AudioSource* source);
    void Reapply() const;

    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_;
    std::vector<AudioMixerGroup*> children_;
    std::vector<AudioSource*> sources_;
};

}  // namespace Engine
