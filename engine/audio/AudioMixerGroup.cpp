/*
 * Keeps a tree of mixer groups and turns decibel volumes into linear gain for the sources routed
 * to them. A group's gain is the product of its own and its ancestors' gains, worked out on
 * demand, while a volume change is pushed down the tree to the sources. Groups share ownership of
 * their parent but hold children and sources by plain pointer, so both have to unregister.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 float volumeDb)
    : name_(std::move(name)), parent_(std::move(parent)), volumeDb_(volumeDb) {
    if (parent_) {
        parent_->children_.push_back(this);
    }
}

AudioMixerGroup::~AudioMixerGroup() {
    // Sources hold their group, and children hold their parent, so both lists are empty by now.
    if (parent_) {
        std::erase(parent_->children_, this);
    }
}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void AudioMixerGroup::volumeDb_set(float volumeDb) {
    volumeDb_ = volumeDb;
    Reapply();
}

float AudioMixerGroup::gain() const {
    float own = DecibelsToGain(volumeDb_);
    return parent_ ? own * parent_->gain() : own;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // -20 dB gives 10^(-1) = 0.1, and two nested groups at -20 dB multiply to 0.01, the same as
    // -40 dB.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerGroup::Attach(AudioSource* source) {
    sources_.push_back(source);
}

void AudioMixerGroup::Detach(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioMixerGroup::Reapply() const {
    for (AudioSource* source : sources_) {
        source->ApplyGain();
    }
    for (const AudioMixerGroup* child : children_) {
        child->Reapply();
    }
}

}  // namespace Engine
