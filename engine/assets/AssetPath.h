// Confines asset names to the asset root: the one check every file the store opens goes through.
// Start with `AssetPath::Resolve`; `AssetPath::Check` is the same test without touching the disk.
#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// Asset names come from data files a user may edit, so a name that would leave the asset root
/// is refused before anything is opened.
class AssetPath {
public:
    /// Throws std::invalid_argument naming `name` when it holds a NUL byte, starts with "/", or
    /// has a ".." segment.
    static void Check(std::string_view name);

    /// `root` / `name` + `extension` after `Check`. When the file exists, its real location
    /// (symbolic links followed) must lie inside `root`, else std::invalid_argument.
    static std::filesystem::path Resolve(const std::filesystem::path& root, std::string_view name,
                                         std::string_view extension = {});

    /// Throws std::invalid_argument when the existing `file` is not inside `root` once symbolic
    /// links are followed. `root` must be canonical.
    static void CheckInside(const std::filesystem::path& root, const std::filesystem::path& file,
                            std::string_view name);
};

}  // namespace Engine
