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

// A player's run prints warnings and errors only; --verbose brings info back, --quiet keeps errors.
TEST(Log, StandardErrorPrintsLinesFromItsLevelUp) {
    struct Case {
        Engine::LogType level;
        const char* printed;
    };
    const Case cases[] = {
        {Engine::LogType::Info, "[info] a\n[warning] b\n[error] c\n"},
        {Engine::LogType::Warning, "[warning] b\n[error] c\n"},
        {Engine::LogType::Error, "[error] c\n"},
    };
    const Engine::LogType before = Engine::Log::standardErrorLevel();
    for (const Case& c : cases) {
        Engine::Log::standardErrorLevel_set(c.level);
        testing::internal::CaptureStderr();
        Engine::Log::WriteToStandardError({Engine::LogType::Info, "", "a"});
        Engine::Log::WriteToStandardError({Engine::LogType::Warning, "", "b"});
        Engine::Log::WriteToStandardError({Engine::LogType::Error, "", "c"});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << "level " << Engine::ToString(c.level);
    }
    Engine::Log::standardErrorLevel_set(before);
}

TEST(Log, OtherHandlersSeeEveryLineWhateverTheStandardErrorLevel) {
    const Engine::LogType before = Engine::Log::standardErrorLevel();
    Engine::Log::standardErrorLevel_set(Engine::LogType::Error);
    Testing::LogRecorder log;
    Engine::Log::Info("kept for the developer panel");
    EXPECT_EQ(log.Count(Engine::LogType::Info), 1u);
    Engine::Log::standardErrorLevel_set(before);
}
