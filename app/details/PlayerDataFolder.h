// Where the player's stored settings live: the folder asked for (--data-dir) or the XDG one,
// but never inside the game's asset folder, so removing the player's data never removes the
// game. Start with `PlayerDataFolder`.
#pragma once

#include <filesystem>
#include <string>

namespace Main::App::Details {

/// `asked` (empty: the XDG folder) unless it is the asset folder or lies inside it; then the XDG
/// folder, with a warning naming both. When even the XDG folder lies in the assets (an install
/// of an earlier layout into ~/.local), it is used all the same and the warning says so.
std::filesystem::path PlayerDataFolder(const std::string& asked, const std::filesystem::path& assets);

/// True when `folder` is `assets` or lies inside it (both resolved as far as they exist).
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& assets);

}  // namespace Main::App::Details
