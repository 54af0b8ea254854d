/*
 * Checks the platform service that works without a store or an account: achievements are integers
 * in StoredSettings, rankings are fixed samples, and opening a screen only writes a log line.
 * Callbacks run before the call returns, so the tests read their captured locals right away;
 * ReportScore is the exception, as it does not call back at all.
 */
#include "framework/platform/details/LocalPlatformService.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using Quor::Platform::RankPlayer;

// The members build on each other in this order: the settings live in the folder and the service
// uses the settings. Destruction runs backwards, so the folder goes last.
class LocalPlatformServiceTest : public testing::Test {
protected:
    Testing::TempDir folder;
    Engine::StoredSettings settings{folder.path()};
    Quor::Platform::Details::LocalPlatformService service{settings};
};

TEST_F(LocalPlatformServiceTest, UnlockingStoresOneOnceWithoutSavingAndCallsBack) {
    EXPECT_FALSE(service.IsAchievementUnlocked("a"));
    service.UnlockAchievement("a", nullptr);
    // -5 is the answer for a missing key, so getting 1 proves that the key was really written.
    EXPECT_EQ(settings.GetInt("a", -5), 1);
    EXPECT_TRUE(service.IsAchievementUnlocked("a"));
    // A second settings object on the same folder sees only what is on disk; the flag exists in
    // memory until someone saves.
    EXPECT_FALSE(Engine::StoredSettings(folder.path()).HasKey("a")) << "the flag was saved";

    // 7 stands for an unlocked flag with another value than the service writes, so a needless
    // rewrite to 1 would show.
    settings.SetInt("b", 7);
    std::vector<bool> answers;
    service.UnlockAchievement("b", [&](bool ok) { answers.push_back(ok); });
    service.IncrementAchievement("a", 3, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(settings.GetInt("b"), 7) << "an unlocked flag was rewritten";
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(LocalPlatformServiceTest, ResetDeletesOnlyTheIdsOfItsTable) {
    service.UnlockAchievement("a", nullptr);
    service.ResetAchievements();
    EXPECT_TRUE(service.achievements().empty());
    // "a" was unlocked but is not in the service's table, which is empty here, so the reset finds
    // nothing to delete.
    EXPECT_TRUE(service.IsAchievementUnlocked("a"));
}

TEST_F(LocalPlatformServiceTest, AnswersWithTheSampleRankingsAndNeverCallsBackAReportedScore) {
    Testing::LogRecorder log;
    bool reported = false;
    service.ReportScore("board", 1234, [&](bool) { reported = true; });
    // A caller that waits for this callback would wait forever; the score only shows up in the
    // log.
    EXPECT_FALSE(reported);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "ReportScore: 1234"));
    EXPECT_EQ(log.Lines().back().tag, "Platform");

    RankPlayer next;
    service.SelectNextRanker("board", [&](bool ok, const RankPlayer& player) {
        EXPECT_TRUE(ok);
        next = player;
    });
    EXPECT_EQ(next, (RankPlayer{"1", "Tester", 1, 109}));

    std::vector<RankPlayer> rankers;
    service.GetNextRankers("board", [&](bool ok, const std::vector<RankPlayer>& list) {
        EXPECT_TRUE(ok);
        rankers = list;
    });
    EXPECT_EQ(rankers, (std::vector<RankPlayer>{{"1", "Tester", 1, 10}, {"1", "Tester", 1, 3}}));
}

TEST_F(LocalPlatformServiceTest, SignsInAtOnceAndLogsTheScreensItWouldOpen) {
    Testing::LogRecorder log;
    EXPECT_TRUE(service.Authenticated());
    bool signedIn = false;
    // The result is true only if the callback ran with ok and an empty message, so a callback left
    // out fails the test too.
    service.Authenticate(
        [&](bool ok, const std::string& message) { signedIn = ok && message.empty(); });
    EXPECT_TRUE(signedIn);
    service.Activate();
    service.ShowAchievementsUI();
    service.ShowLeaderboardUI();
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "Activate"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "ShowAchievementsUI"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "ShowLeaderboardUI"));
}

}  // namespace
