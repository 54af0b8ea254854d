// The developer overlay in the game scene: hidden outside developer mode; in it, its buttons
// skip levels, toggle invincibility, wipe the stored settings, open the log and close.
// Every load of the game scene leaves the logger's handler chain as long as before.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/settings/StoredSettings.h"
#include "framework/dev/DebugPanel.h"
#include "framework/dev/LogPanel.h"
#include "game/details/GameDevPanel.h"
#include "tests/support/app/AppFixture.h"
#include "tests/support/GuiClicker.h"

namespace AppTesting {
namespace {

using Main::Game::Details::GameDevPanel;

glm::vec2 Centre(const Engine::GuiRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
// A toggle's box stands at the left of its rectangle.
glm::vec2 Box(const Engine::GuiRect& rect) { return {rect.x + 10, rect.y + rect.height / 2}; }

class DeveloperOverlayTest : public AppFixture {
protected:
    GameDevPanel& overlay() { return *Find<GameDevPanel>(); }
    /// Clicks the overlay's content at `rect`, drawn at its reference size on a debug GUI
    /// made after the application's, so it is the current one.
    void Click(const Engine::GuiRect& rect) { ClickAt(Centre(rect)); }
    void ClickAt(const glm::vec2& pixel) {
        if (!clicker_) {
            clicker_ = std::make_unique<Testing::GuiClicker>(glm::vec2(640, 360));
        }
        clicker_->Click(pixel, [&] {
            overlay().OnGUIRender();
            return false;
        });
    }

    std::unique_ptr<Testing::GuiClicker> clicker_;
};

TEST_F(DeveloperOverlayTest, OutsideDeveloperModeNeitherPanelIsActive) {
    Open();
    GoGame();
    EXPECT_FALSE(overlay().enabled());
    ASSERT_NE(Find<Quor::Dev::DebugPanel>(), nullptr);
    EXPECT_FALSE(Find<Quor::Dev::DebugPanel>()->enabled());
}

// Straight into the game scene, past the splash that would have set it, as `--scene Game` starts.
TEST_F(DeveloperOverlayTest, StartingInTheGameSceneShowsDeveloperToolsOnlyWhenAsked) {
    for (const bool dev : {false, true}) {
        Open(dev, /*firstScene=*/1);
        Step();
        ASSERT_EQ(sceneIndex(), 1);
        EXPECT_EQ(gameApp().devmode(), dev);
        EXPECT_EQ(overlay().enabled(), dev);
        EXPECT_EQ(Find<Quor::Dev::DebugPanel>()->enabled(), dev);
        TearDown();
    }
}

TEST_F(DeveloperOverlayTest, InDeveloperModeItsButtonsWork) {
    Open(/*devMode=*/true);
    GoGame();
    ASSERT_TRUE(overlay().enabled());
    EXPECT_TRUE(Find<Quor::Dev::DebugPanel>()->enabled());

    const int level = world().level();
    Click(GameDevPanel::kSkipRect);
    RunSeconds(1.2f);
    EXPECT_EQ(world().level(), level + 1);
    Click(GameDevPanel::kSkipFiveRect);
    RunSeconds(1.2f);
    EXPECT_EQ(world().level(), level + 6);

    ClickAt(Box(GameDevPanel::kInvincibleRect));
    EXPECT_TRUE(world().isInvincible());
    ClickAt(Box(GameDevPanel::kInvincibleRect));
    EXPECT_FALSE(world().isInvincible());

    runtime().settings().SetInt("useSFX", 0);
    Click(GameDevPanel::kResetRect);
    EXPECT_FALSE(runtime().settings().HasKey("useSFX"));
    EXPECT_FALSE(runtime().settings().HasKey("profile"));

    Click(GameDevPanel::kLogRect);
    EXPECT_TRUE(overlay().devPanel()->logPanel().visible());

    // The panel's "+" opens it; the overlay's last button closes it again.
    clicker_->Click({20, 15}, [&] {
        overlay().devPanel()->Show(clicker_->gui(), Engine::Input::Current());
        return false;
    });
    ASSERT_EQ(overlay().devPanel()->state(), Quor::Dev::DevPanel::State::DevMode);
    Click(GameDevPanel::kCloseRect);
    EXPECT_EQ(overlay().devPanel()->state(), Quor::Dev::DevPanel::State::ShowButton);
}

TEST_F(DeveloperOverlayTest, TheFrameTimeReadsInMillisecondsAndFrames) {
    EXPECT_EQ(GameDevPanel::FrameTimeLabel(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(GameDevPanel::FrameTimeLabel(0.0f), "0.0 ms (0 fps)");
}

TEST_F(DeveloperOverlayTest, TwentyLoadsOfTheGameSceneKeepTheLogChainAsLongAsOne) {
    Open(/*devMode=*/true);
    for (int load = 0; load < 20; ++load) {
        GoGame();
        ASSERT_EQ(sceneIndex(), 1);
        EXPECT_EQ(Quor::Dev::LogPanel::LinksInChain(), 1u) << "after load " << load;
    }
}

}  // namespace
}  // namespace AppTesting
