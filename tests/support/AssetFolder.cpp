#include "tests/support/AssetFolder.h"

#include <atomic>
#include <fstream>
#include <string>

#include <unistd.h>

namespace Testing {

AssetFolder::AssetFolder() {
    static std::atomic<int> counter{0};
    base_ = std::filesystem::temp_directory_path() /
            ("ringfall-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    root_ = base_ / "assets";
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(root_);
    std::filesystem::create_directories(outside());
}

AssetFolder::~AssetFolder() {
    std::error_code error;
    std::filesystem::remove_all(base_, error);
}

void AssetFolder::Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Testing
