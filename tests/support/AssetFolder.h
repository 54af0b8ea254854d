// Test helper: a fresh asset root in the temporary folder, removed again with the helper.
//
//   AssetFolder assets;
//   assets.Write("Info/LevelInfo.xml", "<root/>");
//   Engine::AssetStore store(assets.path());
#pragma once

#include <filesystem>
#include <string_view>

#include "tests/support/TempDir.h"

namespace Testing {

class AssetFolder {
public:
    AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    /// The root; a sibling folder `outside()` lies next to it, outside the root.
    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path outside() const { return base_.path() / "outside"; }

    /// The game's own assets/ folder in the source tree, for tests of what the game ships
    /// (wherever the test runs and however its sources were compiled).
    static std::filesystem::path Shipped();

    /// Writes `text` to `relative` below the root, creating folders on the way.
    void Write(const std::filesystem::path& relative, std::string_view text) const;

private:
    TempDir base_;
    std::filesystem::path root_;
};

}  // namespace Testing
