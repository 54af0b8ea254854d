#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/domain/details/ProfileRepositoryPref.h"
#include "engine/settings/StoredSettings.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using Main::Domain::Details::ProfileRepositoryPref;

class ProfileStore : public ::testing::Test {
protected:
    Testing::TempDir dir;
    Engine::StoredSettings settings{dir.path()};
    ProfileRepositoryPref store{settings};
};

TEST_F(ProfileStore, FirstLaunchGivesZerosAndWritesOnlyTheVersion) {
    auto profile = store.GetProfile();
    EXPECT_EQ(profile->bestScore, 0);
    EXPECT_EQ(profile->bestLevel, 0);
    EXPECT_EQ(settings.GetString("version"), "0.1");
    EXPECT_FALSE(settings.HasKey("profile"));
}

TEST_F(ProfileStore, AnyOtherVersionDiscardsEveryStoredSetting) {
    for (const char* stored : {"0.0", "0.2", "", "0.1 "}) {
        Engine::StoredSettings other(dir.path());
        other.DeleteAll();
        other.SetString("version", stored);
        other.SetString("profile", "{\"bestScore\":5,\"bestLevel\":2}");
        other.SetFloat("MusicVol", 0.5f);
        other.SetInt("achievement", 1);
        ProfileRepositoryPref fresh(other);
        auto profile = fresh.GetProfile();
        EXPECT_EQ(profile->bestScore, 0) << stored;
        EXPECT_FALSE(other.HasKey("MusicVol")) << stored;
        EXPECT_FALSE(other.HasKey("achievement")) << stored;
        EXPECT_EQ(other.GetString("version"), "0.1");
    }
}

TEST_F(ProfileStore, TheCacheIsReturnedWithoutReadingAgain) {
    auto first = store.GetProfile();
    settings.SetString("profile", "{\"bestScore\":99,\"bestLevel\":9}");
    auto second = store.GetProfile();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->bestScore, 0);
    store.Reset();
    EXPECT_NE(store.GetProfile(), first);
}

TEST_F(ProfileStore, SavedProgressSurvivesARestartInCompactForm) {
    auto profile = store.GetProfile();
    profile->bestScore = 120;
    profile->bestLevel = 7;
    EXPECT_TRUE(store.SaveProfile(*profile));
    settings.WaitForSaves();

    Engine::StoredSettings reopened(dir.path());
    EXPECT_EQ(reopened.GetString("profile"), "{\"bestScore\":120,\"bestLevel\":7}");
    ProfileRepositoryPref restarted(reopened);
    EXPECT_EQ(restarted.GetProfile()->bestScore, 120);
    EXPECT_EQ(restarted.GetProfile()->bestLevel, 7);
}

TEST_F(ProfileStore, StoredTextsReadAsTheyShould) {
    struct Case {
        const char* text;
        int score, level;
        std::size_t errors;
    };
    const Case cases[] = {
        {"", 0, 0, 0},                                        // empty text: zeros
        {"{\"bestScore\":40}", 40, 0, 0},                     // a missing member stays 0
        {"{\"bestLevel\":3,\"other\":1,\"bestScore\":8}", 8, 3, 0},  // order and extra members
        {"{\"bestScore\":", 0, 0, 1},                         // not JSON
        {"{\"bestScore\":2e2448}", 0, 0, 1},                  // a number beyond any type
        {"[1,2]", 0, 0, 1},                                   // not an object
    };
    for (const Case& c : cases) {
        Engine::StoredSettings stored(dir.path());
        stored.SetString("version", "0.1");
        stored.SetString("profile", c.text);
        stored.DeleteKey(ProfileRepositoryPref::KEY_UNREADABLE_PROFILE);
        Testing::LogRecorder log;
        ProfileRepositoryPref reader(stored);
        auto profile = reader.GetProfile();
        EXPECT_EQ(profile->bestScore, c.score) << c.text;
        EXPECT_EQ(profile->bestLevel, c.level) << c.text;
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors) << c.text;
        if (c.errors > 0) {
            EXPECT_EQ(stored.GetString(ProfileRepositoryPref::KEY_UNREADABLE_PROFILE), c.text);
        }
    }
}

TEST_F(ProfileStore, ASaveTheDiskRefusesIsReportedAsFalse) {
    Testing::TempDir other;
    const auto blocked = other.path() / "file";
    { std::ofstream(blocked) << "x"; }  // a file where the data folder should be
    Engine::StoredSettings unwritable(blocked);
    ProfileRepositoryPref failing(unwritable);
    Testing::LogRecorder log;
    // The save leaves the frame before the disk answers; the next one knows.
    failing.SaveProfile(*failing.GetProfile());
    unwritable.WaitForSaves();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_FALSE(failing.SaveProfile(*failing.GetProfile()));
    unwritable.WaitForSaves();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << "the same refusal is said once";
}

// Values a hand or another tool wrote: whole numbers in another form read as the number; what
// is no count (negative, beyond 32 bits, a fraction, a flag) reads as 0 and the file as it was
// read is kept aside before the next save, so the next best never writes over it unseen.
TEST_F(ProfileStore, StoredMembersOfOtherFormsReadAsTheirNumberOrAreKeptAside) {
    struct Case {
        const char* member;
        int score;
        bool damaged;
    };
    const Case cases[] = {
        {"5000", 5000, false},         {"5000.0", 5000, false},        {"\"5000\"", 5000, false},
        {"\"5000.0\"", 5000, false}, {"2147483647", 2147483647, false}, {"-3", 0, true},
        {"2147483648", 0, true},       {"10000000000", 0, true},       {"5000.5", 0, true},
        {"true", 0, true},             {"null", 0, true},              {"[5000]", 0, true},
        {"\"five\"", 0, true},       {"1e39", 0, true},              {"\"-1\"", 0, true},
    };
    for (const Case& c : cases) {
        Testing::TempDir folder;
        const std::string profile = std::string("{\"bestScore\":") + c.member + ",\"bestLevel\":3}";
        std::ofstream(folder.path() / "settings.json") << nlohmann::json{{"version", "0.1"}, {"profile", profile}}.dump();
        Testing::LogRecorder log;
        {
            Engine::StoredSettings stored(folder.path());
            ProfileRepositoryPref reader(stored);
            auto read = reader.GetProfile();
            EXPECT_EQ(read->bestScore, c.score) << c.member;
            EXPECT_EQ(read->bestLevel, 3) << c.member;
            EXPECT_EQ(log.Count(Engine::LogType::Error) > 0, c.damaged) << c.member;
            read->bestScore = 456;
            reader.SaveProfile(*read);
        }
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
                std::ifstream in(entry.path());
                aside.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        ASSERT_EQ(aside.size(), c.damaged ? 1u : 0u) << c.member;
        if (c.damaged) {
            EXPECT_EQ(nlohmann::json::parse(aside[0])["profile"], profile) << c.member;
        }
    }
}

}  // namespace
