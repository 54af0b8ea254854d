// Reading an input log that is not one, or is far larger than any the game writes: refused at
// once, naming the file and the line, quoting little of it.
#include "engine/input/InputLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;

std::string RefusalOf(const std::filesystem::path& file, const Engine::InputLog::Limits& limits = {}) {
    try {
        Engine::InputLog::Read(file, limits);
    } catch (const Engine::InputLogError& error) {
        return error.what();
    }
    return "accepted";
}

class InputLogReadTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto file = dir.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    Testing::TempDir dir;
};

TEST_F(InputLogReadTest, AGoodLogReadsBack) {
    const auto file = Write("good.txt", "ringfall-input-log 1\nseed 4\nframes\n0 step 0.5\n0 mark go\nend 1\n");
    const Engine::InputLog log = Engine::InputLog::Read(file);
    ASSERT_EQ(log.frames.size(), 1u);
    EXPECT_FLOAT_EQ(log.frames[0].step, 0.5f);
    ASSERT_NE(log.Find("seed"), nullptr);
    EXPECT_EQ(log.Find("seed")->value, "4");
}

TEST_F(InputLogReadTest, AnEndlessFileIsRefusedOnItsFirstLine) {
    // /dev/zero has no end and no newline: the first line alone decides.
    EXPECT_THAT(RefusalOf("/dev/zero"), HasSubstr("/dev/zero:1: not an input log"));
    const auto noNewline = Write("one-line.bin", std::string(4u << 20u, 'a'));
    const std::string said = RefusalOf(noNewline);
    EXPECT_THAT(said, HasSubstr("one-line.bin:1: not an input log"));
    EXPECT_LT(said.size(), 200u) << said;
}

TEST_F(InputLogReadTest, LongLinesAndLargeFilesAreRefusedQuotingAShortExcerpt) {
    const std::string head = "ringfall-input-log 1\nseed 4\nframes\n0 step 0.5\n";
    struct Case {
        const char* what;
        std::string text;
        Engine::InputLog::Limits limits;
        std::string said;
    };
    const std::string longEvent = "0 pointer " + std::string(3u << 20u, '7');
    const Case cases[] = {
        {"a line of 3 MB with no newline", head + longEvent, {}, "big.txt:5: a line longer than 1024 characters: '0 pointer 777"},
        {"a long line that reads", head + "0 mark " + std::string(2000, 'm') + "\nend 1\n", {}, "big.txt:5: a line longer than 1024"},
        {"a long event within the line limit", head + "0 pointer " + std::string(900, 'x') + "\nend 1\n", {},
         "big.txt:5: 'pointer " + std::string(52, 'x') + "...' is not an input event"},
        {"a file larger than a log holds", head + "0 mark go\nend 1\n", {.lineLength = 1024, .fileBytes = 40},
         "big.txt:1: 62 bytes, more than an input log holds (40 at most)"},
        {"a header line given twice", "ringfall-input-log 1\nseed 4\nseed 5\nframes\nend 0\n", {},
         "big.txt:3: a second 'seed' line (the first is line 2)"},
        {"a carriage return inside a line", "ringfall-input-log 1\r\nseed 4\r\r\nframes\nend 0\n", {},
         "big.txt:2: a carriage return inside the line"},
    };
    for (const Case& c : cases) {
        const std::string said = RefusalOf(Write("big.txt", c.text), c.limits);
        EXPECT_THAT(said, HasSubstr(c.said)) << c.what;
        EXPECT_LT(said.size(), 300u) << c.what << ": " << said.substr(0, 300);
    }
}

}  // namespace
