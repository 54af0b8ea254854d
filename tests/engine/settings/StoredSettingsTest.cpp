/*
 * Checks the key-value store that keeps settings as JSON in a folder. Most tests work in a
 * temporary folder and look at both sides: what the store returns, and which files it leaves
 * behind. Values reach the disk with Save, or when an engine Runtime that used its settings ends.
 * A file that cannot be read as settings is renamed and reported as one error, and the store
 * starts empty. One test kills a saving process again and again to show that the file is replaced
 * as a whole.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "engine/settings/StoredSettings.h"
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

TEST_F(StoredSettingsTest, AFileThatDoesNotReadIsMovedAsideWithAnError) {
    // In order: cut short, not an object, an unsupported kind, an integer too large for int, an
    // empty file, a number beyond double, and one that fits a double but not a float, whose
    // largest value is about 3.4e38.
    const std::string cases[] = {"{\"a\": 1,", "[1, 2]", "{\"a\": true}", "{\"a\": 99999999999}", "",
                                "{\"a\": 2e2448}", "{\"a\": 1e39}"};
    for (const std::string& text : cases) {
        // The file set aside for the previous text is removed so that exactly one is expected
        // below.
        for (const auto& old : Aside()) fs::remove(old);
        Write(text);
        // The recorder has to exist before the store, because the file is read and the error
        // logged in the constructor.
        Testing::LogRecorder log;
        Engine::StoredSettings store(dir.path());
        EXPECT_FALSE(store.HasKey("a")) << text;
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << text;
        EXPECT_NE(log.Lines()[0].message.find(file().string()), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(log.Lines()[0].tag, "StoredSettings");
        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(ReadFile(aside[0]), text);  // nothing lost
        EXPECT_FALSE(fs::exists(file()));
    }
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
    // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
    // how the processes are scheduled.
    std::mt19937 random(12345);
    int lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Engine::StoredSettings store(dir.path());
            // The child goes on from the saved counter, so the numbers grow across rounds and an
            // older file would be noticed. The loop has no exit, which keeps the child from
            // returning into the test framework.
            for (int i = store.GetInt("counter") + 1;; ++i) {
                store.SetInt("counter", i);
                // Length and letter both follow from the counter, so a mix of two snapshots does
                // not match. Counter 3001 gives 2000 + 1 = 2001 characters of 'l', since 3001 % 26
                // is 11.
                store.SetString("payload", std::string(static_cast<std::size_t>(2000 + i % 3000), static_cast<char>('a' + i % 26)));
                store.SetInt("check", i * 7);
                store.Save();
            }
        }
        // Waits between 2 and just under 22 milliseconds, so that kills fall at different points
        // of the child's start and saves.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before its file is read. The check that follows
        // confirms that the signal ended it, not an early exit or failure of its own.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // An early kill may come before the first save has finished. Once a snapshot has been
        // seen, a missing file is a failure.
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
    // Without this the test would also pass if no child ever finished a save.
    EXPECT_GT(lastSeen, 0);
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
