// A mixer asset: named groups in a tree and exposed decibel parameters that drive group volumes.
// Start with `FromJson` (the asset format is in AudioMixer.cpp), then `FindMatchingGroups` and
// `SetFloat`. Sources are routed with `AudioSource::outputAudioMixerGroup_set`.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

class AudioMixer {
public:
    explicit AudioMixer(std::string name);

    /// Reads a mixer asset; `origin` names it in the std::runtime_error thrown on bad content.
    static std::shared_ptr<AudioMixer> FromJson(std::string_view text, std::string name,
                                                std::string_view origin);
    /// Reads a mixer asset file; the mixer is named after the file without its extension.
    static std::shared_ptr<AudioMixer> LoadFile(const std::filesystem::path& path);

    const std::string& name() const { return name_; }

    /// Adds a group under `parent` (none for a top group). A name already used is an error.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                              float volumeDb = 0);
    /// Exposes the volume of `group` under a parameter name. A name already used is an error.
    void ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group);

    /// Groups whose path ("Master/Sfx") contains `subPath`, in the order they were added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        std::string_view subPath) const;

    /// Sets an exposed parameter in decibels; false (and nothing changes) when there is none.
    bool SetFloat(std::string_view name, float value);
    /// Reads an exposed parameter; false when there is none.
    bool GetFloat(std::string_view name, float& value) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> parameters_;
};

}  // namespace Engine
