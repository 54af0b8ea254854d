#include "tests/support/SourcePath.h"

namespace Testing {

std::filesystem::path SourcePath(const char* file) {
    std::filesystem::path path(file);
    if (path.is_absolute()) {
        return path;
    }
    // Relative to the build folder, the parent of the folder of the test programs.
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    return program.parent_path().parent_path() / path;
}

}  // namespace Testing
