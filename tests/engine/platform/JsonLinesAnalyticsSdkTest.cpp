#include "engine/platform/JsonLinesAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <limits>
#include <regex>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Removes the folder but does not create it again, so a test that writes into it also shows that
// the SDK makes the missing parent folders.
fs::path FreshFolder() {
    fs::path folder = Testing::TempDir::OfThisRun() /
                      (std::string("jsonl_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // remove_all on a path that does not exist is no error, so the first run needs no check.
    fs::remove_all(folder);
    return folder;
}

// A file that cannot be opened gives an empty vector, because getline fails at once; the caller
// sees it as a wrong line count.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(JsonLinesAnalyticsSdk, EventsAreAppendedOnePerLineAcrossRuns) {
    fs::path file = FreshFolder() / "nested" / "analytics.jsonl";
    {
        // The scope destroys the first writer before the second opens the same file, as between
        // two runs of a program. Two lines at the end then mean that the second appended instead
        // of truncating.
        Engine::JsonLinesAnalyticsSdk first(file);
        EXPECT_EQ(first.SendEvent("game_start", std::nullopt, {}), Engine::AnalyticsResult::Ok);
    }
    Engine::JsonLinesAnalyticsSdk second(file);
    EXPECT_EQ(second.SendEvent("level_start", 2, {{"text", std::string("a \"quoted\"\nline")}}),
              Engine::AnalyticsResult::Ok);

    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    // A raw line break in a value would split the record over two lines. The raw literal holds a
    // backslash and an n, which is how the break has to stand in the file.
    EXPECT_NE(lines[1].find(R"("text":"a \"quoted\"\nline")"), std::string::npos) << lines[1];
    // regex_match has to cover the whole line, so the timestamp must also be the last member, with
    // milliseconds and a Z.
    std::regex stamp(R"re(.*"timestamp":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z"\}$)re");
    EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
}

TEST(JsonLinesAnalyticsSdk, AnUnwritableFileGivesAnErrorNamingIt) {
    fs::path folder = FreshFolder();
    fs::create_directories(folder / "analytics.jsonl");  // a folder where the file should be
    Engine::JsonLinesAnalyticsSdk sdk(folder / "analytics.jsonl");
    Testing::LogRecorder log;
    EXPECT_EQ(sdk.SendEvent("game_start", std::nullopt, {}), Engine::AnalyticsResult::Error);
    EXPECT_EQ(sdk.SendEvent("level_start", 1, {}), Engine::AnalyticsResult::Error);
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1u) << "one warning, not one an event";
    EXPECT_NE(log.Lines()[0].message.find((folder / "analytics.jsonl").string()),
              std::string::npos);
}

// The events share the data folder with the player's progress: on a nearly full disk the events
// stop first, leaving the reserve to the profile.
TEST(JsonLinesAnalyticsSdk, ADiskNearItsReserveTakesNoMoreEvents) {
    fs::path file = FreshFolder() / "analytics.jsonl";
    std::uintmax_t free = 0;
    Engine::JsonLinesRotation rotation;
    rotation.reserveBytes = 64 * 1024;
    Engine::JsonLinesAnalyticsSdk sdk(file, {}, rotation, [&](const fs::path&) { return free; });
    Testing::LogRecorder log;
    struct Step {
        std::uintmax_t free;
        Engine::AnalyticsResult result;
        std::size_t warnings;  // so far
    };
    const Step steps[] = {
        {1024 * 1024, Engine::AnalyticsResult::Ok, 0},      {64 * 1024 + 20, Engine::AnalyticsResult::Error, 1},
        {12 * 1024, Engine::AnalyticsResult::Error, 1},     {0, Engine::AnalyticsResult::Error, 1},
        {1024 * 1024, Engine::AnalyticsResult::Ok, 1},      {100, Engine::AnalyticsResult::Error, 2},
    };
    std::size_t written = 0;
    for (const Step& step : steps) {
        free = step.free;
        EXPECT_EQ(sdk.SendEvent("level_complete", 3, {{"score", std::int64_t{120}}}), step.result) << step.free;
        EXPECT_EQ(log.Count(Engine::LogType::Warning), step.warnings) << step.free;
        written += step.result == Engine::AnalyticsResult::Ok ? 1 : 0;
    }
    EXPECT_EQ(Lines(file).size(), written);
}

TEST(JsonLinesAnalyticsSdk, AnEventWithoutANameIsRefused) {
    fs::path file = FreshFolder() / "analytics.jsonl";
    Engine::JsonLinesAnalyticsSdk sdk(file);
    Testing::LogRecorder log;
    EXPECT_EQ(sdk.SendEvent("", 1, {}), Engine::AnalyticsResult::InvalidData);
    // The refusal comes before the file is touched: not even an empty one is left.
    EXPECT_FALSE(fs::exists(file));
}

TEST(JsonLinesAnalyticsSdk, NumbersAreWrittenInTheirShortestFormAndNonFiniteOnesLeftOut) {
    fs::path file = FreshFolder() / "analytics.jsonl";
    Engine::JsonLinesAnalyticsSdk sdk(file, [] { return std::string("t"); });
    Testing::LogRecorder log;
    const float inf = std::numeric_limits<float>::infinity();
    // 12.3f widened to double is 12.30000019, so the text 12.3 followed by the closing brace shows
    // that a float is printed as a float. The two non-finite values drop out, yet the event itself
    // still counts as sent.
    EXPECT_EQ(sdk.SendEvent("level_fail", 3,
                            {{"seconds_played", 12.3f},
                             {"ratio", 0.1},
                             {"nan", std::numeric_limits<double>::quiet_NaN()},
                             {"inf", -inf},
                             {"score", std::int64_t{340}}}),
              Engine::AnalyticsResult::Ok);
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("seconds_played":12.3})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("ratio":0.1,)"), std::string::npos) << lines[0];
    auto read = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(read["parameters"], nlohmann::json::parse(
                                      R"({"ratio": 0.1, "score": 340, "seconds_played": 12.3})"));
    // One warning for each value left out. The order is that of the names, inf before nan,
    // although the event listed nan first.
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_NE(log.Lines()[0].message.find("inf"), std::string::npos) << log.Lines()[0].message;
    EXPECT_NE(log.Lines()[1].message.find("nan"), std::string::npos) << log.Lines()[1].message;
    EXPECT_NE(log.Lines()[1].message.find("level_fail"), std::string::npos);
}

TEST(JsonLinesAnalyticsSdk, TheFileRotatesAtItsSizeKeepingAFewOlderFiles) {
    fs::path folder = FreshFolder();
    fs::path file = folder / "analytics.jsonl";
    // At most 1000 bytes to a file and two older files beside the current one, as the checks below
    // expect.
    Engine::JsonLinesAnalyticsSdk sdk(file, [] { return std::string("t"); }, {1000, 2});
    constexpr int kEvents = 200;
    for (int i = 0; i < kEvents; ++i) {
        ASSERT_EQ(sdk.SendEvent("level_start", i, {}), Engine::AnalyticsResult::Ok);
    }
    std::vector<fs::path> expected{file, folder / "analytics.jsonl.1",
                                   folder / "analytics.jsonl.2"};
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found.push_back(entry.path());
        EXPECT_LE(fs::file_size(entry.path()), 1000u) << entry.path();
    }
    // directory_iterator gives entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    // Oldest first, the kept events are the latest ones, each once and in order.
    std::vector<int> levels;
    // The higher the suffix, the older the file; the one without a suffix is the newest.
    for (const fs::path& part : {expected[2], expected[1], expected[0]}) {
        for (const std::string& line : Lines(part)) {
            levels.push_back(nlohmann::json::parse(line)["level_index"].get<int>());
        }
    }
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back(), kEvents - 1);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i], levels[i - 1] + 1);
    }
    // 1000 / 80 is 12 in whole numbers, so more than 24 events must be left. That holds when a
    // line takes at most 80 bytes and both older files were filled before they rotated.
    EXPECT_GT(levels.size(), 2u * (1000u / 80u)) << "rotated files were not full";
}

}  // namespace
