#include "app/details/AssetRoot.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Main::App::Details {

std::filesystem::path AssetRootFor(const std::filesystem::path& binaryDir, const AssetPlaces& places) {
    const std::filesystem::path configured = (binaryDir / places.configuredFromBinary).lexically_normal();
    const std::filesystem::path installed = (binaryDir.parent_path() / "share" / "ringfall").lexically_normal();
    std::error_code error;
    for (const auto& place : {configured, installed}) {
        if (std::filesystem::exists(place, error)) {
            return place;
        }
    }
    if (std::filesystem::is_directory(binaryDir / "assets", error)) {
        return binaryDir / "assets";
    }
    if (!places.buildDir.empty() && std::filesystem::equivalent(binaryDir, places.buildDir, error)) {
        return places.sourceAssets;
    }
    return configured;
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
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    const std::filesystem::path root =
        error ? std::filesystem::current_path() / "assets"
              : AssetRootFor(binary.parent_path(), {.configuredFromBinary = RINGFALL_DATA_FROM_BINARY,
                                                    .buildDir = RINGFALL_BUILD_BINARY_DIR,
                                                    .sourceAssets = RINGFALL_SOURCE_ASSETS});
    CheckAssetRoot(root);
    return root;
}

}  // namespace Main::App::Details
