// The one record of gameplay tuning: ball forces, tower geometry, pad themes, the pad
// explosion, floating texts and fever rules. Start with the defaults below; the game reads the
// shipped values from the settings asset "Settings/GameConfig" through `GameConfigInstaller`.
// Templates, materials and sound clips are asset references (paths in the asset).
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "framework/base/Fields.h"

namespace Main::Game::Details {

using TemplateRef = Engine::AssetRef<Engine::Template>;
using MaterialRef = Engine::AssetRef<Engine::Material>;
using ClipRef = Engine::AssetRef<Engine::AudioClip>;

struct GameConfig {
    struct BallSetting {
        float fallingForce = 30;    ///< gravity, units/s²
        float reboundForce = 13;    ///< upward speed after a bounce, units/s
        float maxSpeed = 100;       ///< cap on the vertical speed, units/s
        float rotateMaxSpeed = 10;  ///< largest spin on a bounce, radians/s
        TemplateRef ballPrefab;

        static constexpr auto Fields() {
            using Quor::Base::Field;
            return std::tuple{Field("fallingForce", &BallSetting::fallingForce),
                              Field("reboundForce", &BallSetting::reboundForce),
                              Field("maxSpeed", &BallSetting::maxSpeed),
                              Field("rotateMaxSpeed", &BallSetting::rotateMaxSpeed),
                              Field("ballPrefab", &BallSetting::ballPrefab)};
        }
    };
    struct HelixSetting {
        TemplateRef pfFirstPad;
        std::int32_t stepPerLevel = 20;  ///< pads per level, the first included
        glm::vec3 startOffset{0.0f, 4.5f, -5.0f};
        float height = 12;               ///< distance between pads, units
        TemplateRef exit;
        ClipRef breakPad;
        std::int32_t safeBounceMax = 3;  ///< bounce at which safe pieces turn deadly
        float vibrateSecond = 0.012f;
        std::int32_t vibrateAmplitude = 1;  ///< 1..255

        static constexpr auto Fields() {
            using Quor::Base::Field;
            return std::tuple{Field("pfFirstPad", &HelixSetting::pfFirstPad),
                              Field("stepPerLevel", &HelixSetting::stepPerLevel),
                              Field("startOffset", &HelixSetting::startOffset),
                              Field("height", &HelixSetting::height),
                              Field("exit", &HelixSetting::exit),
                              Field("breakPad", &HelixSetting::breakPad),
                              Field("safeBounceMax", &HelixSetting::safeBounceMax),
                              Field("vibrateSecond", &HelixSetting::vibrateSecond),
                              Field("vibrateAmplitude", &HelixSetting::vibrateAmplitude)};
        }
    };
    struct HelixPadSetting {
        struct PadTheme {
            /// Fresh colour first, deadly colour last.
            std::vector<MaterialRef> safeMaterials;
            MaterialRef passMaterial;

            static constexpr auto Fields() {
                using Quor::Base::Field;
                return std::tuple{Field("safeMaterials", &PadTheme::safeMaterials),
                                  Field("passMaterial", &PadTheme::passMaterial)};
            }
        };
        std::vector<PadTheme> themes;

        static constexpr auto Fields() { return std::tuple{Quor::Base::Field("themes", &HelixPadSetting::themes)}; }
    };
    struct HelixPieceSetting {
        TemplateRef pfScoreText;
        TemplateRef pfFeverScoreText;
        TemplateRef pfCrashText;
        glm::vec3 textViewPosition{0.5f, 0.5f, 0.0f};  ///< viewport point of floating texts
        float lifetime = 3;   ///< life of fragments, seconds
        float minForce = 20;
        float maxForce = 300;
        float angle = 45;     ///< spread of fragments, degrees

        static constexpr auto Fields() {
            using Quor::Base::Field;
            return std::tuple{Field("pfScoreText", &HelixPieceSetting::pfScoreText),
                              Field("pfFeverScoreText", &HelixPieceSetting::pfFeverScoreText),
                              Field("pfCrashText", &HelixPieceSetting::pfCrashText),
                              Field("textViewPosition", &HelixPieceSetting::textViewPosition),
                              Field("lifetime", &HelixPieceSetting::lifetime),
                              Field("minForce", &HelixPieceSetting::minForce),
                              Field("maxForce", &HelixPieceSetting::maxForce),
                              Field("angle", &HelixPieceSetting::angle)};
        }
    };
    struct FeverSetting {
        bool modeEnabled = false;
        std::int32_t maxPoint = 10;
        std::int32_t addPoint = 3;
        std::int32_t subPoint = 1;
        std::int32_t crashStep = 3;
        float speedFactor = 1;
        ClipRef feverReadySound;
        ClipRef feverOnSound;
        std::int32_t breakForInstantFever = 3;

        static constexpr auto Fields() {
            using Quor::Base::Field;
            return std::tuple{Field("modeEnabled", &FeverSetting::modeEnabled),
                              Field("maxPoint", &FeverSetting::maxPoint),
                              Field("addPoint", &FeverSetting::addPoint),
                              Field("subPoint", &FeverSetting::subPoint),
                              Field("crashStep", &FeverSetting::crashStep),
                              Field("speedFactor", &FeverSetting::speedFactor),
                              Field("feverReadySound", &FeverSetting::feverReadySound),
                              Field("feverOnSound", &FeverSetting::feverOnSound),
                              Field("breakForInstantFever", &FeverSetting::breakForInstantFever)};
        }
    };

    float rotateSpeed = 10;  ///< degrees of tower turn per screen width of drag
    BallSetting ball;
    HelixSetting helix;
    HelixPadSetting helixPad;
    HelixPieceSetting helixPiece;
    FeverSetting fever;
    float delayShowResult = 1;  ///< seconds between a failure and the result screen

    static constexpr auto Fields() {
        using Quor::Base::Field;
        return std::tuple{Field("rotateSpeed", &GameConfig::rotateSpeed), Field("ball", &GameConfig::ball),
                          Field("helix", &GameConfig::helix),           Field("helixPad", &GameConfig::helixPad),
                          Field("helixPiece", &GameConfig::helixPiece), Field("fever", &GameConfig::fever),
                          Field("delayShowResult", &GameConfig::delayShowResult)};
    }
};

}  // namespace Main::Game::Details
