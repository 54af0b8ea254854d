// Test helper: a fresh, empty folder under the system temp folder, removed with its contents
// when the helper goes. Its name is unique, so runs of other users or other programs never meet.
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

    /// One folder for the whole test program, removed when it ends, and shared with the death-test
    /// children it starts: they run the test again from its start and find it in the environment.
    static const std::filesystem::path& OfThisRun();

private:
    std::filesystem::path path_;
};

}  // namespace Testing
