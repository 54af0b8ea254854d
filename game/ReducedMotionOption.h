// The player's "reduced motion" option (some players get motion-sick): it keeps the camera from
// shaking and the screen's edges from flashing. Kept in the stored settings beside the sound
// options under the key the screen-shake switch used, so a stored choice carries over.
// Start with `Reduced(settings)`.
#pragma once

#include "engine/settings/StoredSettings.h"

namespace Main::Game {

struct ReducedMotionOption {
    /// Stored-settings key: 1 moves (the default), 0 keeps shake and flashes off.
    static constexpr const char* KEY = "screenShake";

    static bool Reduced(const Engine::StoredSettings& settings) { return settings.GetInt(KEY, 1) == 0; }
    /// Sets and stores the option.
    static void SetReduced(Engine::StoredSettings& settings, bool reduced) {
        settings.SetInt(KEY, reduced ? 0 : 1);
        settings.Save();
    }
};

}  // namespace Main::Game
