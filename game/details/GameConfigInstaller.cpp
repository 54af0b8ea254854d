/*
 * Loads the gameplay record, refuses values that would break play, and binds the result in a
 * container. `Install` calls `Load`, which calls `Check` before handing the record out, so a
 * refused record is never bound. `Check` stops at the first broken rule, so an asset with several
 * mistakes reports them one run at a time.
 */
#include "game/details/GameConfigInstaller.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/platform/VibrationPulse.h"
#include "framework/resource/SettingsAsset.h"

namespace Main::Game::Details {

namespace {
// Builds messages of the form "Settings/GameConfig: /fever/maxPoint: expected at least 1, got 0".
// Being noreturn, it lets the checks go on without an else branch.
[[noreturn]] void Refuse(const std::string& source, const char* member, const std::string& why) {
    throw std::invalid_argument(fmt::format("{0}: {1}: {2}", source, member, why));
}
}  // namespace

void GameConfigInstaller::Check(const GameConfig& config, const std::string& source) {
    try {
        // The two member paths are passed along so the pulse check can name the field; the catch
        // below only puts the source in front.
        Quor::AInput::VibrationPulse::Check(config.helix.vibrateSecond, config.helix.vibrateAmplitude,
                                            "/helix/vibrateSecond", "/helix/vibrateAmplitude");
    } catch (const std::invalid_argument& error) {
        // Every bounce vibrates first, so a pulse the vibrator refuses would end every bounce.
        throw std::invalid_argument(fmt::format("{0}: {1}", source, error.what()));
    }
    if (config.helixPad.themes.empty()) {
        Refuse(source, "/helixPad/themes", "at least one pad theme is needed");
    }
    // The index in the message counts from 0: an empty second theme is reported as
    // /helixPad/themes/1/safeMaterials.
    for (std::size_t i = 0; i < config.helixPad.themes.size(); ++i) {
        if (config.helixPad.themes[i].safeMaterials.empty()) {
            throw std::invalid_argument(
                fmt::format("{0}: /helixPad/themes/{1}/safeMaterials: a theme needs a safe material", source, i));
        }
    }
    if (config.helix.stepPerLevel < 1) {
        Refuse(source, "/helix/stepPerLevel", fmt::format("expected at least 1, got {0}", config.helix.stepPerLevel));
    }
    if (config.fever.maxPoint < 1) {
        Refuse(source, "/fever/maxPoint", fmt::format("expected at least 1, got {0}", config.fever.maxPoint));
    }
    // When both templates are missing, the ball's is the one reported.
    if (!config.ball.ballPrefab || !config.helix.pfFirstPad) {
        Refuse(source, !config.ball.ballPrefab ? "/ball/ballPrefab" : "/helix/pfFirstPad", "a template is needed");
    }
}

std::shared_ptr<GameConfig> GameConfigInstaller::Load(Quor::Resource::IResourceService& resources,
                                                      const std::string& path) {
    auto config = std::make_shared<GameConfig>(Quor::Resource::LoadSettings<GameConfig>(resources, path));
    Check(*config, path);
    return config;
}

void GameConfigInstaller::Install(Engine::Container& container, const std::string& path) {
    // The resource service must be resolvable before this call. The argument is evaluated first,
    // so an exception from `Load` leaves the container without a new binding.
    container.BindInstance<GameConfig>(Load(*container.Resolve<Quor::Resource::IResourceService>(), path));
}

}  // namespace Main::Game::Details
