// What a player meets when the data folder cannot be written: the game starts and plays, the
// title says once that progress will not be saved, and what reached the disk before stays.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "app/domain/IProfileRepository.h"
#include "engine/core/Scene.h"
#include "engine/settings/StoredSettings.h"
#include "game/details/Autopilot.h"
#include "game/details/Rules.h"
#include "tests/support/app/AppFixture.h"
#include "tests/support/FailingSettingsFile.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"
#include "ui/details/UIMainMenu.h"

namespace {

using AppTesting::AppFixture;
using Main::Game::Details::TweaksHandler;

class DataFolderTest : public AppFixture {
protected:
    /// Runs the splash into the game scene and lets the autopilot clear `levels` levels, at
    /// most a minute of play each; the levels cleared.
    int PlayLevels(int levels) {
        if (sceneIndex() != 1) {
            RunSeconds(3.2f);
        }
        EXPECT_EQ(sceneIndex(), 1) << "the splash moves on to the game";
        if (sceneIndex() != 1) return 0;
        if (Find<Main::Game::Details::Autopilot>() == nullptr) {
            runtime().scene().CreateGameObject("Autopilot").AddComponent<Main::Game::Details::Autopilot>(player());
        }
        TweaksHandler::SetInvincible(world(), true);
        const int start = world().level();
        for (int frame = 0; frame < 3600 * levels && world().level() < start + levels; ++frame) {
            Step();
        }
        return world().level() - start;
    }
    Main::UI::Details::UIMainMenu& menu() {
        auto* found = Find<Main::UI::Details::UIMainMenu>();
        if (found == nullptr) throw std::logic_error("no main menu");
        return *found;
    }
    std::size_t StoreErrors(const Testing::LogRecorder& log) const {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) count += line.type == Engine::LogType::Error && line.tag == "StoredSettings";
        return count;
    }
};

constexpr const char* kProgress = "{\"profile\": \"{\\\"bestScore\\\":5000,\\\"bestLevel\\\":7}\", \"version\": \"0.1\"}";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DataFolderTest, TheGamePlaysAndTheTitleSaysOnceThatProgressWillNotBeSaved) {
    struct Case {
        const char* what;
        /// Makes the place under `scratch`; the data folder and, for a stand-in, the disk.
        std::function<std::pair<std::filesystem::path, std::shared_ptr<Engine::ISettingsFile>>(const std::filesystem::path&)>
            prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"a file in place of the folder",
         [](const std::filesystem::path& scratch) {
             std::ofstream(scratch / "ringfall") << "not a folder";
             return std::pair{scratch / "ringfall", std::shared_ptr<Engine::ISettingsFile>()};
         },
         "Not a directory"},
        {"a read-only folder",
         [](const std::filesystem::path& scratch) {
             auto disk = std::make_shared<Testing::FailingSettingsFile>(scratch);
             disk->refuseWrites(EROFS);
             return std::pair{scratch, std::shared_ptr<Engine::ISettingsFile>(disk)};
         },
         "Read-only file system"},
        {"a full disk",
         [](const std::filesystem::path& scratch) {
             auto disk = std::make_shared<Testing::FailingSettingsFile>(scratch);
             disk->capacity_set(0);
             return std::pair{scratch, std::shared_ptr<Engine::ISettingsFile>(disk)};
         },
         "No space left on device"},
        {"a settings.json it may not read",
         [](const std::filesystem::path& scratch) {
             std::ofstream(scratch / "settings.json") << kProgress;
             auto disk = std::make_shared<Testing::FailingSettingsFile>(scratch);
             disk->refuseReads(EACCES);
             return std::pair{scratch, std::shared_ptr<Engine::ISettingsFile>(disk)};
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDir scratch;
        auto [folder, disk] = c.prepare(scratch.path());
        UseDataDir(folder);
        UseSettingsFile(disk);
        Testing::LogRecorder log;
        Open();
        RunSeconds(3.2f);
        ASSERT_EQ(sceneIndex(), 1) << "the splash moves on to the game";
        RunFrames(2);
        const std::string notice = menu().saveNotice();
        EXPECT_TRUE(menu().isVisible());
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_NE(notice.find(scratch.path().string()), std::string::npos) << notice;
        EXPECT_EQ(StoreErrors(log), 1u) << "one log line for the folder";

        EXPECT_EQ(PlayLevels(1), 1) << "a level is played to its end";
        RunFrames(30);
        EXPECT_EQ(App<Main::Domain::IProfileRepository>()->GetProfile()->bestLevel, world().level() - 1)
            << "progress lives on in memory";
        // Seen once; the next title has no notice until saving fails anew.
        EXPECT_EQ(menu().saveNotice(), "");
        EXPECT_EQ(StoreErrors(log), 1u);
        TearDown();
        if (std::filesystem::is_directory(folder) && std::filesystem::exists(folder / "settings.json")) {
            EXPECT_EQ(ReadFile(folder / "settings.json"), kProgress) << "what could not be read is not written over";
        }
    }
}

TEST_F(DataFolderTest, ABestReachedBeforeTheDiskFilledStaysInTheFileAndSavingResumesWithRoom) {
    Testing::TempDir scratch;
    auto disk = std::make_shared<Testing::FailingSettingsFile>(scratch.path());
    UseDataDir(scratch.path());
    UseSettingsFile(disk);
    Open();
    ASSERT_EQ(PlayLevels(2), 2);
    runtime().settings().WaitForSaves();
    const std::string before = ReadFile(scratch.path() / "settings.json");
    const auto stored = Engine::StoredSettings(scratch.path()).GetString("profile");
    EXPECT_NE(stored.find("\"bestLevel\":2"), std::string::npos) << stored;

    disk->capacity_set(0);  // full from here on
    ASSERT_EQ(PlayLevels(2), 2);
    runtime().settings().WaitForSaves();
    EXPECT_EQ(ReadFile(scratch.path() / "settings.json"), before) << "the best before the disk filled is whole";
    EXPECT_NE(runtime().settings().problem(), "");

    disk->capacity_set(std::nullopt);  // room again: the next clear saves everything
    ASSERT_EQ(PlayLevels(1), 1);
    runtime().settings().WaitForSaves();
    EXPECT_EQ(runtime().settings().problem(), "");
    EXPECT_NE(Engine::StoredSettings(scratch.path()).GetString("profile").find("\"bestLevel\":5"), std::string::npos);
}

}  // namespace
