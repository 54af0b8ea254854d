// Where the game's assets are: in the data folder the build was configured to install them to
// (`RINGFALL_INSTALL_DATADIR`, share/games/ringfall by default, found from the binary's own
// folder, so a copied prefix still works), under `share/ringfall` beside the binary's `bin/`
// (where earlier builds installed them), in an `assets/` folder
// beside the binary, or, for a binary still in its build tree, the source tree's `assets/`.
// Start with `FindAssetRoot()`.
#pragma once

#include <filesystem>

namespace Main::App::Details {

/// The asset folder of the running binary. std::runtime_error naming the folder when it is
/// missing or cannot be read.
std::filesystem::path FindAssetRoot();

/// Where a build looks for its assets: the configured data folder relative to the binary's folder
/// (e.g. `../share/games/ringfall` for a binary in `/usr/games`), the build tree's binary folder
/// and the source tree's assets.
struct AssetPlaces {
    std::filesystem::path configuredFromBinary;
    std::filesystem::path buildDir;
    std::filesystem::path sourceAssets;
};

/// The asset folder for a binary in `binaryDir`: the first of the places above that exists,
/// else the configured place.
std::filesystem::path AssetRootFor(const std::filesystem::path& binaryDir, const AssetPlaces& places);

/// std::runtime_error naming `root` unless it is a folder that can be read.
void CheckAssetRoot(const std::filesystem::path& root);

}  // namespace Main::App::Details
