/*
 * Creates uniquely named folders and removes them with their owner. The per-run folder passes its
 * path through an environment variable, so a process that inherits it reuses the folder without
 * owning it.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on the string holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
}

const std::filesystem::path& TempDir::OfThisRun() {
    static const std::filesystem::path folder = [] {
        constexpr const char* kVariable = "RINGFALL_TEST_RUN_DIR";
        if (const char* inherited = std::getenv(kVariable)) {
            return std::filesystem::path(inherited);  // a death-test child: the parent's folder
        }
        static const TempDir run;
        setenv(kVariable, run.path().c_str(), 1);
        return run.path();
    }();
    return folder;
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Testing
