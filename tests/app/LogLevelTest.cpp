#include "app/details/LogLevel.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Engine::LogType;
using Main::App::Details::ChooseLogLevel;

struct Case {
    const char* name;
    bool verbose;
    bool quiet;
    const char* environment;
    LogType level;
    bool refused;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class LogLevelTest : public testing::TestWithParam<Case> {};

TEST_P(LogLevelTest, FlagsWinOverTheVariable) {
    const Case& c = GetParam();
    const auto choice = ChooseLogLevel(c.verbose, c.quiet, c.environment);
    EXPECT_EQ(choice.level, c.level);
    EXPECT_EQ(choice.refused.has_value(), c.refused) << choice.refused.value_or("");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LogLevelTest,
    testing::Values(Case{"PlayersSeeWarningsAndErrors", false, false, nullptr, LogType::Warning, false},
                    Case{"EmptyVariableIsUnset", false, false, "", LogType::Warning, false},
                    Case{"Verbose", true, false, nullptr, LogType::Info, false},
                    Case{"Quiet", false, true, nullptr, LogType::Error, false},
                    Case{"VariableInfo", false, false, "info", LogType::Info, false},
                    Case{"VariableError", false, false, "error", LogType::Error, false},
                    Case{"QuietOverVariableInfo", false, true, "info", LogType::Error, false},
                    Case{"VerboseOverVariableError", true, false, "error", LogType::Info, false},
                    Case{"UnknownVariableIsNamed", false, false, "loud", LogType::Warning, true}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
