#include <gtest/gtest.h>

#include <fstream>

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
    EXPECT_FALSE(failing.SaveProfile(*failing.GetProfile()));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

}  // namespace
