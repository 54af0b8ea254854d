#include "engine/platform/JsonLinesAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    fs::path folder = Testing::TempDir::OfThisRun() /
                      (std::string("jsonl_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    return folder;
}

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
        Engine::JsonLinesAnalyticsSdk first(file);
        EXPECT_EQ(first.SendEvent("game_start", std::nullopt, {}), Engine::AnalyticsResult::Ok);
    }
    Engine::JsonLinesAnalyticsSdk second(file);
    EXPECT_EQ(second.SendEvent("level_start", 2, {{"text", std::string("a \"quoted\"\nline")}}),
              Engine::AnalyticsResult::Ok);

    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("text":"a \"quoted\"\nline")"), std::string::npos) << lines[1];
    std::regex stamp(R"re(.*"timestamp":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z"\}$)re");
    EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
}

TEST(JsonLinesAnalyticsSdk, AnUnwritableFileGivesAnErrorNamingIt) {
    fs::path folder = FreshFolder();
    fs::create_directories(folder / "analytics.jsonl");  // a folder where the file should be
    Engine::JsonLinesAnalyticsSdk sdk(folder / "analytics.jsonl");
    Testing::LogRecorder log;
    EXPECT_EQ(sdk.SendEvent("game_start", std::nullopt, {}), Engine::AnalyticsResult::Error);
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_NE(log.Lines()[0].message.find((folder / "analytics.jsonl").string()),
              std::string::npos);
}

TEST(JsonLinesAnalyticsSdk, AnEventWithoutANameIsRefused) {
    fs::path file = FreshFolder() / "analytics.jsonl";
    Engine::JsonLinesAnalyticsSdk sdk(file);
    Testing::LogRecorder log;
    EXPECT_EQ(sdk.SendEvent("", 1, {}), Engine::AnalyticsResult::InvalidData);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
