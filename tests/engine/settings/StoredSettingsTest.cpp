#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "engine/settings/SettingsFile.h"
#include "engine/settings/StoredSettings.h"
#include "tests/support/FailingSettingsFile.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// care must check for existence separately.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoredSettingsTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
    fs::path file() const { return dir.path() / "settings.json"; }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a store opens it.
    void Write(const std::string& text) { std::ofstream(file()) << text; }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            // rfind with position 0 can match only at the start of the name, which makes it a
            // prefix test. The directory is listed in no particular order, so callers must not
            // rely on the order of the result.
            if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) out.push_back(entry.path());
        }
        return out;
    }
};

TEST_F(StoredSettingsTest, ValuesSurviveARestartWithTheirKinds) {
    {
        // The inner block ends this store before the next one opens the same folder, so the values
        // below must come from the file.
        Engine::StoredSettings store(dir.path());
        store.SetString("profile", "{\"bestScore\":1}");
        store.SetInt("useSFX", 1);
        store.SetFloat("MusicVol", 0.25f);
        store.SetFloat("whole", 2.0f);
        store.Save();
    }
    Engine::StoredSettings store(dir.path());
    EXPECT_EQ(store.GetString("profile"), "{\"bestScore\":1}");
    EXPECT_EQ(store.GetInt("useSFX"), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("MusicVol"), 0.25f);
    EXPECT_FLOAT_EQ(store.GetFloat("whole"), 2.0f);  // a whole float stays a float
    // Another kind, or no key, reads as the default.
    EXPECT_EQ(store.GetInt("MusicVol", -1), -1);
    EXPECT_EQ(store.GetString("useSFX", "none"), "none");
    EXPECT_FLOAT_EQ(store.GetFloat("missing", 3.5f), 3.5f);
}

TEST_F(StoredSettingsTest, NothingReachesTheFileBeforeSave) {
    Engine::StoredSettings store(dir.path());
    store.SetInt("a", 1);
    EXPECT_FALSE(fs::exists(file()));
    store.Save();
    // Comparing parsed documents instead of text keeps the test independent of spacing and layout.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file())), nlohmann::json::parse("{\"a\":1}"));
    EXPECT_FALSE(fs::exists(dir.path() / "settings.json.tmp"));
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAll) {
    Engine::StoredSettings store(dir.path());
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteKey("a");
    // Deleting a key that was never set is allowed and does nothing.
    store.DeleteKey("never");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    // JSON has no way to write NaN, so the value is refused when it is set rather than when it is
    // saved.
    EXPECT_THROW(store.SetFloat("nan", std::nanf("")), std::invalid_argument);
}

TEST_F(StoredSettingsTest, AFileThatDoesNotParseIsKeptAsideWholeAndTheStoreStartsEmpty) {
    const std::string cases[] = {"{\"a\": 1,", "[1, 2]", "", "{\"a\": 2e2448}", "\"text\""};
    for (const std::string& text : cases) {
        for (const auto& old : Aside()) fs::remove(old);
        Write(text);
        Testing::LogRecorder log;
        Engine::StoredSettings store(dir.path());
        EXPECT_FALSE(store.HasKey("a")) << text;
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << text;
        EXPECT_NE(log.Lines()[0].message.find(file().string()), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(log.Lines()[0].tag, "StoredSettings");
        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_NE(log.Lines()[0].message.find(aside[0].string()), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(ReadFile(aside[0]), text);  // nothing lost
        store.SetInt("b", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(aside[0]), text);
        EXPECT_EQ(Aside().size(), 1u) << "a save keeps the damaged text aside once";
    }
}

TEST_F(StoredSettingsTest, AValueOfNoKindIsSetAsideAndEveryOtherKeyIsKept) {
    const std::string values[] = {"true", "null", "1e39", "10000000000", "[1, 2]", "{\"x\": 1}", "-2147483649"};
    for (const std::string& value : values) {
        for (const auto& old : Aside()) fs::remove(old);
        Write("{\"profile\": \"{\\\"bestScore\\\":5000}\", \"broken\": " + value + ", \"MusicVol\": 0.25}");
        Testing::LogRecorder log;
        Engine::StoredSettings store(dir.path());
        EXPECT_EQ(store.GetString("profile"), "{\"bestScore\":5000}") << value;
        EXPECT_FLOAT_EQ(store.GetFloat("MusicVol"), 0.25f) << value;
        EXPECT_FALSE(store.HasKey("broken")) << value;
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << value;
        EXPECT_NE(log.Lines()[0].message.find("\"broken\""), std::string::npos) << log.Lines()[0].message;
        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << value;
        EXPECT_EQ(nlohmann::json::parse(ReadFile(aside[0])), nlohmann::json::parse("{\"broken\": " + value + "}"));
    }
}

// What a player meets when the disk will not take a save: the last good file stays, the reason
// is said once, and the next save tries again and works once the disk takes it.
// The game stores its volumes again at every start: what the file holds already costs no write
// and none of its syncs, on the caller's thread or the writer's. A change is written once.
TEST_F(StoredSettingsTest, SavingWhatTheFileHoldsWritesNothing) {
    {
        Engine::StoredSettings first(dir.path());
        first.SetFloat("MusicVol", 0.5f);
        first.SetInt("useSFX", 1);
        ASSERT_TRUE(first.Save());
    }
    auto disk = std::make_shared<Testing::FailingSettingsFile>(dir.path());
    Engine::StoredSettings store(disk);
    store.SetFloat("MusicVol", store.GetFloat("MusicVol"));
    EXPECT_TRUE(store.Save());
    store.SaveInBackground();
    store.WaitForSaves();
    EXPECT_EQ(disk->writes(), 0);
    store.SetFloat("MusicVol", 0.75f);
    store.SaveInBackground();
    EXPECT_TRUE(store.Save()) << "the same text handed over: saved once the writer is done";
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(disk->writes(), 1);
    EXPECT_EQ(Engine::StoredSettings(dir.path()).GetFloat("MusicVol"), 0.75f);

    Write("{\"useSFX\": 1}");  // by hand: the same value, not as a save lays it out
    auto edited = std::make_shared<Testing::FailingSettingsFile>(dir.path());
    Engine::StoredSettings again(edited);
    EXPECT_TRUE(again.Save());
    EXPECT_EQ(edited->writes(), 1);
}

TEST_F(StoredSettingsTest, AFailedSaveKeepsTheLastGoodFileAndTheNextSaveTriesAgain) {
    struct Case {
        const char* what;
        std::function<void(Testing::FailingSettingsFile&)> fail;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only folder", [](Testing::FailingSettingsFile& disk) { disk.refuseWrites(EROFS); }, "Read-only file system"},
        {"full disk", [](Testing::FailingSettingsFile& disk) { disk.capacity_set(60); }, "No space left on device"},
    };
    for (const Case& c : cases) {
        Testing::TempDir folder;
        auto disk = std::make_shared<Testing::FailingSettingsFile>(folder.path());
        Engine::StoredSettings store(disk);
        store.SetString("profile", "{\"bestScore\":5000,\"bestLevel\":7}");
        ASSERT_TRUE(store.Save()) << c.what;
        const std::string good = ReadFile(folder.path() / "settings.json");

        c.fail(*disk);
        Testing::LogRecorder log;
        store.SetString("profile", "{\"bestScore\":5100,\"bestLevel\":8,\"padding\":\"" + std::string(40, 'x') + "\"}");
        EXPECT_FALSE(store.Save()) << c.what;
        store.SaveInBackground();
        store.WaitForSaves();
        EXPECT_EQ(ReadFile(folder.path() / "settings.json"), good) << c.what;
        EXPECT_FALSE(fs::exists(folder.path() / "settings.json.tmp")) << c.what << ": a failed write leaves no scrap";
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << c.what << ": said once, however often it fails";
        EXPECT_NE(log.Lines()[0].message.find(c.reason), std::string::npos) << log.Lines()[0].message;
        EXPECT_NE(store.problem().find(c.reason), std::string::npos) << store.problem();
        EXPECT_EQ(store.TakeNotice(), store.problem());
        EXPECT_EQ(store.TakeNotice(), "") << "the notice is given once";
        EXPECT_EQ(disk->writes(), 3);

        disk->refuseWrites(0);
        disk->capacity_set(std::nullopt);
        store.SaveInBackground();
        store.WaitForSaves();
        EXPECT_EQ(store.problem(), "") << c.what;
        EXPECT_EQ(Engine::StoredSettings(folder.path()).GetString("profile").substr(0, 32), "{\"bestScore\":5100,\"bestLevel\":8,")
            << c.what;
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, (folder.path() / "settings.json").string() + " is saved again"))
            << c.what;
    }
}

TEST_F(StoredSettingsTest, AFolderWhereTheDataFolderShouldBeIsAFileNamedInTheProblem) {
    const fs::path blocked = dir.path() / "ringfall";
    std::ofstream(blocked) << "x";
    Testing::LogRecorder log;
    Engine::StoredSettings store(blocked);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.problem().find(blocked.string()), std::string::npos) << store.problem();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(ReadFile(blocked), "x");
}

// A file that is there but cannot be read may hold a player's whole progress: it is never
// written over, however often the game saves.
TEST_F(StoredSettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string progress = "{\"profile\": \"{\\\"bestScore\\\":5000,\\\"bestLevel\\\":7}\"}";
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Engine::ISettingsFile>(const fs::path&)> open;
        const char* reason;
    };
    const Case cases[] = {
        {"no permission to read",
         [&](const fs::path& folder) {
             std::ofstream(folder / "settings.json") << progress;
             auto disk = std::make_shared<Testing::FailingSettingsFile>(folder);
             disk->refuseReads(EACCES);
             return disk;
         },
         "Permission denied"},
        {"a folder named settings.json",
         [&](const fs::path& folder) {
             fs::create_directory(folder / "settings.json");
             std::ofstream(folder / "settings.json" / "keep") << progress;
             return std::make_shared<Engine::SettingsFile>(folder);
         },
         "a folder, not a file"},
    };
    for (const Case& c : cases) {
        Testing::TempDir folder;
        auto disk = c.open(folder.path());
        Testing::LogRecorder log;
        Engine::StoredSettings store(disk);
        EXPECT_FALSE(store.HasKey("profile")) << c.what;
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].message.find(c.reason), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(log.Lines()[0].message.find("parse"), std::string::npos) << log.Lines()[0].message;
        store.SetString("profile", "{\"bestScore\":210,\"bestLevel\":1}");
        EXPECT_FALSE(store.Save()) << c.what;
        store.SaveInBackground();
        store.WaitForSaves();
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << c.what;
        EXPECT_NE(store.problem().find(c.reason), std::string::npos) << store.problem();
        EXPECT_TRUE(Aside().empty());
    }
    // The unreadable file itself is byte for byte what it was.
    Testing::TempDir folder;
    std::ofstream(folder.path() / "settings.json") << progress;
    {
        auto disk = std::make_shared<Testing::FailingSettingsFile>(folder.path());
        disk->refuseReads(EACCES);
        Testing::LogRecorder log;
        Engine::StoredSettings store(disk);
        store.SetInt("x", 1);
        store.Save();
        EXPECT_EQ(disk->writes(), 0);
    }
    EXPECT_EQ(ReadFile(folder.path() / "settings.json"), progress);
}

TEST_F(StoredSettingsTest, ADamagedValueIsNotWrittenOverBeforeItIsKeptAside) {
    const std::string text = "{\"best\": 5000, \"broken\": true}";
    Write(text);
    auto disk = std::make_shared<Testing::FailingSettingsFile>(dir.path());
    disk->refuseWrites(EROFS);
    Testing::LogRecorder log;
    Engine::StoredSettings store(disk);
    EXPECT_EQ(store.GetInt("best"), 5000);
    EXPECT_NE(store.problem().find("\"broken\""), std::string::npos) << store.problem();
    disk->refuseWrites(0);
    disk->capacity_set(0);  // the aside fails for want of room: the file must not be replaced
    store.SetInt("best", 5100);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFile(file()), text);
    disk->capacity_set(std::nullopt);
    EXPECT_TRUE(store.Save());
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(Aside()[0])), nlohmann::json::parse("{\"broken\": true}"));
    EXPECT_EQ(Engine::StoredSettings(dir.path()).GetInt("best"), 5100);
}

TEST_F(StoredSettingsTest, ALinkedFileIsWrittenThroughToItsTarget) {
    Testing::TempDir elsewhere;
    const fs::path target = elsewhere.path() / "mine.json";
    std::ofstream(target) << "{\"a\": 1}";
    fs::create_symlink(target, file());
    Engine::StoredSettings store(dir.path());
    EXPECT_EQ(store.GetInt("a"), 1);
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(target)), nlohmann::json::parse("{\"a\": 2}"));
}

TEST_F(StoredSettingsTest, BackgroundSavesLandInOrderAndTheLastOneStays) {
    {
        Engine::StoredSettings store(dir.path());
        for (int i = 1; i <= 200; ++i) {
            store.SetInt("counter", i);
            store.SaveInBackground();
        }
    }  // the store waits for its writer as it goes
    EXPECT_EQ(Engine::StoredSettings(dir.path()).GetInt("counter"), 200);
}

TEST_F(StoredSettingsTest, EachUnreadableFileIsKeptAsideEvenWithinOneSecond) {
    const std::string texts[] = {"[\"first\"]", "{\"second\": ", "{\"third\": "};  // in sorted order
    for (const std::string& text : texts) {
        // The rounds follow each other without a pause, so a name built from the time in seconds
        // alone would repeat and overwrite an earlier file.
        Write(text);
        Testing::LogRecorder log;
        Engine::StoredSettings store(dir.path());
    }
    std::vector<std::string> kept;
    for (const auto& aside : Aside()) kept.push_back(ReadFile(aside));
    // Sorting removes the directory's order. The texts are listed to match: '[' sorts before '{',
    // and "second" before "third".
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>(std::begin(texts), std::end(texts))));
}

TEST_F(StoredSettingsTest, IntegersAtTheBoundsOfAnIntReadAsIntegers) {
    Write("{\"top\": 2147483647, \"bottom\": -2147483648}");
    Engine::StoredSettings store(dir.path());
    EXPECT_EQ(store.GetInt("top"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("bottom"), std::numeric_limits<int>::min());
    EXPECT_TRUE(Aside().empty());
    // One step past either bound no longer fits an int. The whole file is then set aside instead
    // of the value being wrapped or clamped.
    for (const char* beyond : {"{\"a\": 2147483648}", "{\"a\": -2147483649}"}) {
        Write(beyond);
        Testing::LogRecorder log;
        EXPECT_FALSE(Engine::StoredSettings(dir.path()).HasKey("a")) << beyond;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << beyond;
    }
}

TEST(StoredSettingsFolder, FollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied into a string, because later setenv calls may invalidate the memory getenv returned.
    // After that the old pointer is just compared with null, to tell an unset variable from an
    // empty one.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(Engine::StoredSettings::DefaultFolder(), fs::path("/data/here/ringfall"));
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(Engine::StoredSettings::DefaultFolder(), fs::path("/home/player/.local/share/ringfall"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Engine::StoredSettings::DefaultFolder(), fs::path("/home/player/.local/share/ringfall"));
    // The environment belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    if (old != nullptr) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome != nullptr) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

// A child saves a long stream of snapshots; each holds a counter, a payload made from it and a
// check value. Killed at a random moment, the file must always be one whole snapshot, never
// older than the one seen after the previous kill.
TEST_F(StoredSettingsTest, KillDuringSaveLeavesTheOldOrTheNewContent) {
  // Saved on the caller's thread, and handed to the writer thread as the level end does.
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "waiting");
    fs::remove(file());
    std::mt19937 random(12345);
    int lastSeen = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Engine::StoredSettings store(dir.path());
            for (int i = store.GetInt("counter") + 1;; ++i) {
                store.SetInt("counter", i);
                store.SetString("payload", std::string(static_cast<std::size_t>(2000 + i % 3000), static_cast<char>('a' + i % 26)));
                store.SetInt("check", i * 7);
                if (background) {
                    store.SaveInBackground();
                } else {
                    store.Save();
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (!fs::exists(file())) {
            ASSERT_EQ(lastSeen, 0) << "the file vanished after round " << round;
            continue;
        }
        Testing::LogRecorder log;
        Engine::StoredSettings store(dir.path());
        ASSERT_EQ(log.Count(Engine::LogType::Error), 0u) << "torn file in round " << round;
        const int counter = store.GetInt("counter");
        EXPECT_EQ(store.GetInt("check"), counter * 7);
        EXPECT_EQ(store.GetString("payload"),
                  std::string(static_cast<std::size_t>(2000 + counter % 3000), static_cast<char>('a' + counter % 26)));
        EXPECT_GE(counter, lastSeen);
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0);
  }
}

}  // namespace

#include "engine/core/Runtime.h"

namespace {

TEST(EngineSettings, TheEngineOpensItsStoreInTheDataFolderAndSavesItAtTheEnd) {
    Testing::TempDir dir;
    {
        Engine::Runtime runtime(Engine::RuntimeOptions{dir.path()});
        EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));  // nothing opened, nothing written
    }
    // Ending an engine whose settings were never used must not create a file either.
    EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));
    {
        Engine::Runtime runtime(Engine::RuntimeOptions{dir.path()});
        // There is no Save here: the end of the block destroys the engine, and that has to write
        // the value.
        runtime.settings().SetFloat("SfxVol", 0.5f);
    }
    EXPECT_FLOAT_EQ(Engine::StoredSettings(dir.path()).GetFloat("SfxVol"), 0.5f);
}

}  // namespace
