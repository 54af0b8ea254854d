/*
 * Creates an asset root with an outside folder beside it, both under one temporary directory, and
 * writes test files below the root.
 */
#include "tests/support/AssetFolder.h"

#include <fstream>

namespace Testing {

AssetFolder::AssetFolder() : root_(base_.path() / "assets") {
    std::filesystem::create_directories(root_);
    std::filesystem::create_directories(outside());
}

std::filesystem::path AssetFolder::Shipped() { return std::filesystem::path(RINGFALL_SOURCE_DIR) / "assets"; }

void AssetFolder::Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the semicolon, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Testing
