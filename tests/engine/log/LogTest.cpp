/*
 * Sends lines through the log and reads back what its current handler received. One handler is
 * installed at a time, and LogRecorder takes that place for as long as it lives.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace {

TEST(Log, TaggedLinesAreFormattedWithPositionalArguments) {
    Testing::LogRecorder log;
    Engine::Log::Warning("Tweaker", "{1} before {0}", "second", "first");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, Engine::LogType::Warning);
    EXPECT_EQ(lines[0].tag, "Tweaker");
    EXPECT_EQ(lines[0].message, "first before second");
}

// With a single argument the text is not treated as a format string, so messages holding braces
// are kept as written.
TEST(Log, PlainLinesKeepBracesAsText) {
    Testing::LogRecorder log;
    Engine::Log::Error("{0} is not a placeholder here");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "{0} is not a placeholder here"));
}

TEST(Log, RecorderRestoresThePreviousHandler) {
    int outer = 0;
    auto previous = Engine::Log::SetHandler([&](const Engine::LogLine&) { ++outer; });
    {
        Testing::LogRecorder inner;
        Engine::Log::Info("to the recorder");
        EXPECT_EQ(inner.Count(Engine::LogType::Info), 1u);
    }
    Engine::Log::Info("to the outer handler");
    EXPECT_EQ(outer, 1);
    Engine::Log::SetHandler(std::move(previous));
}

}  // namespace
