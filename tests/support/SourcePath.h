// Test helper: the repository's own files, found from the test's source file.
//
//   const auto assets = Testing::SourcePath(__FILE__).parent_path() / "../../../assets";
//
// A compiler cache with a base folder compiles with paths relative to the build folder; the
// tests then run in its "tests" folder, where such a path would not resolve.
#pragma once

#include <filesystem>

namespace Testing {

/// `file` (a `__FILE__`) as an absolute path.
std::filesystem::path SourcePath(const char* file);

}  // namespace Testing
