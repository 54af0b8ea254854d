#include "app/details/PlayerDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Main::App::Details::LiesInside;
using Main::App::Details::PlayerDataFolder;

bool Warned(const Testing::LogRecorder& log, const std::string& words) {
    for (const auto& line : log.Lines()) {
        if (line.type == Engine::LogType::Warning && line.message.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// XDG_DATA_HOME pointed at a folder of the test's own for as long as it lives.
class PlayerDataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        saved_ = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", (root_.path() / "xdg").c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    fs::path xdgFolder() const { return root_.path() / "xdg" / "ringfall"; }

    Testing::TempDir root_;
    std::optional<std::string> saved_;
};

TEST_F(PlayerDataFolderTest, AFolderClearOfTheAssetsIsKept) {
    Testing::LogRecorder log;
    const fs::path assets = root_.path() / "share/games/ringfall";
    EXPECT_EQ(PlayerDataFolder("", assets), xdgFolder());
    EXPECT_EQ(PlayerDataFolder((root_.path() / "mine").string(), assets), root_.path() / "mine");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(PlayerDataFolderTest, AFolderInsideTheAssetsGivesWayToTheXdgOne) {
    fs::create_directories(root_.path() / "assets");
    for (const char* asked : {"assets", "assets/", "assets/profile", "assets/../assets/x"}) {
        Testing::LogRecorder log;
        EXPECT_EQ(PlayerDataFolder((root_.path() / asked).string(), root_.path() / "assets"), xdgFolder()) << asked;
        EXPECT_TRUE(Warned(log, "lies inside the game's asset folder")) << asked;
    }
}

TEST_F(PlayerDataFolderTest, AnXdgFolderThatIsTheAssetFolderIsUsedWithAWarning) {
    // An earlier layout installed into ~/.local put the assets where the player's data goes.
    fs::create_directories(xdgFolder());
    Testing::LogRecorder log;
    EXPECT_EQ(PlayerDataFolder("", xdgFolder()), xdgFolder());
    EXPECT_TRUE(Warned(log, "removing one removes the other"));
}

TEST_F(PlayerDataFolderTest, ASiblingWithTheSameStartIsNotInside) {
    EXPECT_FALSE(LiesInside(root_.path() / "ringfall-data", root_.path() / "ringfall"));
    EXPECT_TRUE(LiesInside(root_.path() / "ringfall", root_.path() / "ringfall"));
}

}  // namespace
