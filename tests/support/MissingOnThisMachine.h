// Test helper: for a test that needs something the machine may lack (a GL 3.3 context).
// SKIP_WHEN_MISSING(message) skips the test; under CI=true it fails instead, so a green CI run
// means every check really ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace Testing {

inline bool RunningInCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace Testing

#define SKIP_WHEN_MISSING(message)                                      \
    do {                                                                \
        if (::Testing::RunningInCi()) {                                 \
            FAIL() << message << " (CI=true: nothing may be skipped)";  \
        }                                                               \
        GTEST_SKIP() << message;                                        \
    } while (false)
