// The one record of gameplay tuning: ball forces, tower geometry, pad themes, the pad
// explosion, floating texts and fever rules. Start with the defaults below; the game reads the
// shipped values from "Settings/GameConfig" through `GameConfigInstaller`.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "framework/audio/IAudioService.h"

namespace Main::Game::Details {

using TemplateRef = std::shared_ptr<const Engine::Template>;
using MaterialRef = std::shared_ptr<Engine::Material>;

struct GameConfig {
    struct BallSetting {
        float fallingForce = 30;    ///< gravity, units/s²
        float reboundForce = 13;    ///< upward speed after a bounce, units/s
        float maxSpeed = 100;       ///< cap on the vertical speed, units/s
        float rotateMaxSpeed = 10;  ///< largest spin on a bounce, radians/s
        TemplateRef ballPrefab;
    };
    struct HelixSetting {
        TemplateRef pfFirstPad;
        std::int32_t stepPerLevel = 20;  ///< pads per level, the first included
        glm::vec3 startOffset{0.0f, 4.5f, -5.0f};
        float height = 12;               ///< distance between pads, units
        TemplateRef exit;
        Quor::Audio::ClipRef breakPad;
        std::int32_t safeBounceMax = 3;  ///< bounce at which safe pieces turn deadly
        float vibrateSecond = 0.012f;
        std::int32_t vibrateAmplitude = 1;  ///< 1..255
    };
    struct HelixPadSetting {
        struct PadTheme {
            /// Fresh colour first, deadly colour last.
            std::vector<MaterialRef> safeMaterials;
            MaterialRef passMaterial;
        };
        std::vector<PadTheme> themes;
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
    };
    struct FeverSetting {
        bool modeEnabled = false;
        std::int32_t maxPoint = 10;
        std::int32_t addPoint = 3;
        std::int32_t subPoint = 1;
        std::int32_t crashStep = 3;
        float speedFactor = 1;
        Quor::Audio::ClipRef feverReadySound;
        Quor::Audio::ClipRef feverOnSound;
        std::int32_t breakForInstantFever = 3;
    };

    float rotateSpeed = 10;  ///< degrees of tower turn per screen width of drag
    BallSetting ball;
    HelixSetting helix;
    HelixPadSetting helixPad;
    HelixPieceSetting helixPiece;
    FeverSetting fever;
    float delayShowResult = 1;  ///< seconds between a failure and the result screen
};

}  // namespace Main::Game::Details
