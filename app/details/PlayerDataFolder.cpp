#include "app/details/PlayerDataFolder.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace Main::App::Details {
namespace {

constexpr const char* kTag = "DataFolder";

}  // namespace

bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& assets) {
    std::error_code error;
    const auto inner = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
    const auto outer = std::filesystem::weakly_canonical(std::filesystem::absolute(assets), error);
    if (error || outer.empty()) {
        return false;
    }
    auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

std::filesystem::path PlayerDataFolder(const std::string& asked, const std::filesystem::path& assets) {
    const std::filesystem::path xdg = Engine::StoredSettings::DefaultFolder();
    const std::filesystem::path folder = asked.empty() ? xdg : std::filesystem::path(asked);
    if (!LiesInside(folder, assets)) {
        return folder;
    }
    if (!asked.empty() && !LiesInside(xdg, assets)) {
        Engine::Log::Warning(kTag, "{0} lies inside the game's asset folder {1}; the player's data goes to {2}",
                             folder.string(), assets.string(), xdg.string());
        return xdg;
    }
    Engine::Log::Warning(kTag,
                         "the player's data folder {0} lies inside the game's asset folder {1}: removing one removes "
                         "the other; install the game with its assets in share/games/ringfall",
                         folder.string(), assets.string());
    return folder;
}

}  // namespace Main::App::Details
