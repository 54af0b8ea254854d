// The application settings record, authored as the settings asset "Settings/AppConfig": the
// audio mixer, the ads game identifier and the result screen's new-best effect.
// Start with `AppConfigInstaller`, which binds the loaded record; code only reads it.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <tuple>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Template.h"
#include "framework/base/Fields.h"

namespace Main::App {

struct AppConfig {
    struct AdsSetting {
        /// The game identifier registered with the ads SDK.
        std::string gameId;
        /// Kept with the asset; the ads service always starts the SDK in its normal mode.
        bool testMode = true;

        static constexpr auto Fields() {
            return std::tuple{Quor::Base::Field("gameId", &AdsSetting::gameId),
                              Quor::Base::Field("testMode", &AdsSetting::testMode)};
        }
    };

    /// The mixer whose groups "Music" and "Sfx" the audio service routes to.
    Engine::AssetRef<Engine::AudioMixer> audioMixer;
    AdsSetting ads;
    /// Screen particle effect shown on the result window when a run beats the best score.
    Engine::AssetRef<Engine::Template> pfBestResultParticle;
    /// Local position of that effect in the result window, canvas units.
    glm::vec2 bestResultEffectOffset{0.0f};

    static constexpr auto Fields() {
        return std::tuple{Quor::Base::Field("audioMixer", &AppConfig::audioMixer),
                          Quor::Base::Field("ads", &AppConfig::ads),
                          Quor::Base::Field("pfBestResultParticle", &AppConfig::pfBestResultParticle),
                          Quor::Base::Field("bestResultEffectOffset", &AppConfig::bestResultEffectOffset)};
    }
};

}  // namespace Main::App
