// The player's option to turn screen shake off (some players get motion-sick), kept in the
// stored settings beside the sound options. Start with `Enabled(settings)`.
#pragma once

#include "engine/settings/StoredSettings.h"

namespace Main::Game {

struct ScreenShakeOption {
    /// Stored-settings key: 1 shakes (the default), 0 keeps the camera still.
    static constexpr const char* KEY = "screenShake";

    static bool Enabled(const Engine::StoredSettings& settings) { return settings.GetInt(KEY, 1) != 0; }
    /// Sets and stores the option.
    static void SetEnabled(Engine::StoredSettings& settings, bool enabled) {
        settings.SetInt(KEY, enabled ? 1 : 0);
        settings.Save();
    }
};

}  // namespace Main::Game
