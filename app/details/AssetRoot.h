// Where the game's assets are: under `share/ringfall` beside the installed binary's `bin/`,
// in an `assets/` folder beside the binary, or, for a binary still in its build tree, the
// source tree's `assets/`. Start with `FindAssetRoot()`.
#pragma once

#include <filesystem>

namespace Main::App::Details {

/// The asset folder of the running binary. std::runtime_error naming the folder when it is
/// missing or cannot be read.
std::filesystem::path FindAssetRoot();

/// The asset folder for a binary in `binaryDir`: the first of the places above that exists,
/// else the installed place. `buildDir` and `sourceAssets` are the build tree's binary folder
/// and the source tree's assets.
std::filesystem::path AssetRootFor(const std::filesystem::path& binaryDir, const std::filesystem::path& buildDir,
                                   const std::filesystem::path& sourceAssets);

/// std::runtime_error naming `root` unless it is a folder that can be read.
void CheckAssetRoot(const std::filesystem::path& root);

}  // namespace Main::App::Details
