// Test helper: a fresh, empty folder under the system temp folder, removed with its contents
// when the helper goes.
//
//   TempDir dir;
//   std::ofstream(dir.path() / "settings.json") << "{}";
#pragma once

#include <filesystem>

namespace Testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Testing
