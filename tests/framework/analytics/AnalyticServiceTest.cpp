/*
 * Drives the analytic service through the SDK that writes one JSON object per line, then reads the
 * file back and compares what was sent. The first two tests pass in an SDK with a fixed clock, so
 * whole events can be compared, timestamp included. The last builds the service without an SDK
 * inside an engine fixture and looks for the file in the engine's data folder.
 */
#include "framework/analytics/details/AnalyticService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonLinesAnalyticsSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Quor::Analytic::EventArgs;

// The service over the desktop SDK writing into a fresh folder, read back line by line.
class AnalyticServiceTest : public testing::Test {
protected:
    // The order of these members matters: the SDK's path is built from the folder, and the service
    // from the SDK. Destruction runs the other way, so the folder outlives both.
    Testing::TempDir folder;
    Engine::JsonLinesAnalyticsSdk sdk{folder.path() / Engine::JsonLinesAnalyticsSdk::kFileName,
                                      [] { return std::string("2026-01-02T03:04:05.678Z"); }};
    Quor::Analytic::Details::AnalyticService service{sdk};

    // Opens the file anew on each call while the SDK is still alive, so an event must be on disk
    // once its call returns. A line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(sdk.file());
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
};

TEST_F(AnalyticServiceTest, LevelFailCarriesTheLevelIndexAndEveryParameter) {
    EventArgs args{{"seconds_played", 12.5f}, {"score", 340}, {"best_score", 900}};
    service.LevelFail(7, args);

    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], nlohmann::json::parse(R"({
        "event": "level_fail", "level_index": 7,
        "parameters": { "seconds_played": 12.5, "score": 340, "best_score": 900 },
        "timestamp": "2026-01-02T03:04:05.678Z" })"));
    // The comparison above treats 340 and 340.0 as equal, so the integer type needs a check of its
    // own.
    EXPECT_TRUE(events[0]["parameters"]["score"].is_number_integer());
}

TEST_F(AnalyticServiceTest, EachOperationSendsItsStandardEvent) {
    EventArgs args{{"score", 1}};
    service.GameStart();
    service.LevelStart(3);
    service.LevelComplete(3, args);
    service.LevelQuit(4, args);
    service.Custom("shop_open", {{"item", std::string("ball")}});

    struct Expected {
        const char* event;
        int level;  // -1: no level
        std::size_t parameters;
    };
    // In the order of the calls above, since events are matched by position.
    const Expected expected[] = {{"game_start", -1, 0},
                                 {"level_start", 3, 0},
                                 {"level_complete", 3, 1},
                                 {"level_quit", 4, 1},
                                 {"shop_open", -1, 1}};
    auto events = Events();
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].event);
        EXPECT_EQ(events[i]["event"], expected[i].event);
        EXPECT_EQ(events[i].contains("level_index"), expected[i].level >= 0);
        if (expected[i].level >= 0) {
            EXPECT_EQ(events[i]["level_index"], expected[i].level);
        }
        // A null value has size 0 too, so for the events without parameters this accepts null as
        // well as an empty object.
        EXPECT_EQ(events[i]["parameters"].size(), expected[i].parameters);
    }
    EXPECT_EQ(events[4]["parameters"]["item"], "ball");
}

}  // namespace

namespace {

class AnalyticServiceInEngine : public Testing::EngineFixture {};

TEST_F(AnalyticServiceInEngine, ByDefaultEventsGoToTheDataFolder) {
    Quor::Analytic::Details::AnalyticService service;
    service.LevelStart(2);
    std::ifstream in(dataDir() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "level_start");
    EXPECT_EQ(event["level_index"], 2);
}

}  // namespace
