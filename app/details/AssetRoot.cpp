/*
 * Picks the asset folder from where the running binary lies, then checks it before returning it.
 * The choice and the check are separate, so a choice that does not exist still yields a path that
 * the error message can name.
 */
#include "app/details/AssetRoot.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Main::App::Details {

std::filesystem::path AssetRootFor(const std::filesystem::path& binaryDir, const std::filesystem::path& buildDir,
                                   const std::filesystem::path& sourceAssets) {
    // For a binary in /usr/bin the parent is /usr, which gives /usr/share/ringfall.
    const std::filesystem::path installed = (binaryDir.parent_path() / "share" / "ringfall").lexically_normal();
    std::error_code error;
    // With the error_code overload a failed lookup counts as absent and the next place is tried,
    // instead of throwing.
    if (std::filesystem::exists(installed, error)) {
        return installed;
    }
    if (std::filesystem::is_directory(binaryDir / "assets", error)) {
        return binaryDir / "assets";
    }
    // Compares the folders themselves, not their spelling, so a build folder reached through a
    // link still matches.
    if (!buildDir.empty() && std::filesystem::equivalent(binaryDir, buildDir, error)) {
        return sourceAssets;
    }
    return installed;
}

void CheckAssetRoot(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::exists(root, error)) {
        throw std::runtime_error(fmt::format("the asset folder {0} is missing", root.string()));
    }
    if (!std::filesystem::is_directory(root, error)) {
        throw std::runtime_error(fmt::format("the asset folder {0} is not a folder", root.string()));
    }
    // On a folder, R_OK is the right to list it and X_OK the right to reach its entries; loading
    // needs the latter.
    if (::access(root.c_str(), R_OK | X_OK) != 0) {
        throw std::runtime_error(fmt::format("the asset folder {0} cannot be read: {1}", root.string(), std::strerror(errno)));
    }
}

std::filesystem::path FindAssetRoot() {
    std::error_code error;
    // Resolves the link to the real binary; if that fails, `assets` under the working directory is
    // used.
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    const std::filesystem::path root =
        error ? std::filesystem::current_path() / "assets"
              : AssetRootFor(binary.parent_path(), RINGFALL_BUILD_BINARY_DIR, RINGFALL_SOURCE_ASSETS);
    CheckAssetRoot(root);
    return root;
}

}  // namespace Main::App::Details
