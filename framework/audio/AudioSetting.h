// Settings of the audio service: the mixer, the folder of playable clips, the size of the
// effects pool and the random pitch band. Start with `audioDir`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/audio/AudioMixer.h"
#include "framework/base/Fields.h"

namespace Quor::Audio {

struct AudioSetting {
    /// Holds the groups "Music" and "Sfx" and the parameters "MusicVol" and "SfxVol"; with none,
    /// sources play unrouted.
    std::shared_ptr<Engine::AudioMixer> mixer;
    /// Resource folder whose clips can be played by name ("Audios/" in the game).
    std::string audioDir;
    /// Number of effect sources (a few spare ones more carry cut-short effects as they fade).
    std::int32_t sourceCount = 8;
    /// Half-width of the random pitch band around 1.
    float pitchRange = 0.05f;

    /// The mixer is an asset set in code, so only the plain fields are declared.
    static constexpr auto Fields() {
        return std::tuple{Base::Field("audioDir", &AudioSetting::audioDir),
                          Base::Field("sourceCount", &AudioSetting::sourceCount),
                          Base::Field("pitchRange", &AudioSetting::pitchRange)};
    }
};

}  // namespace Quor::Audio
