// What the screens show around play in the real game scene: a calm title (the tower, the hint,
// the best score; none of the play figures), the double-tap hint the first time the fever
// gauge fills and never again for that player, and the reduced-motion switch of the pause
// panel, which also keeps the screen's edges from flashing at a crash.
#include <gtest/gtest.h>

#include "engine/settings/StoredSettings.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "game/FeelSignals.h"
#include "game/ReducedMotionOption.h"
#include "tests/support/app/AppFixture.h"
#include "tests/support/game/PlayDataSeam.h"
#include "ui/IUIService.h"
#include "ui/details/UIEdgeFlash.h"
#include "ui/details/UIHUD.h"
#include "ui/details/UIMainMenu.h"
#include "ui/details/UIPause.h"

namespace AppTesting {
namespace {

using Main::Game::Details::GameWorld;
using Main::Game::Details::PlayDataSeam;
using Main::UI::Details::UIBasePanel;
using Main::UI::Details::UIHUD;

const Engine::View& ViewOf(const UIBasePanel& panel, const char* name) {
    return Engine::ScreenBuilder::Require<Engine::View>(panel.screenRoot(), name);
}
std::string TextOf(const UIBasePanel& panel, const char* name) {
    return Engine::ScreenBuilder::Require<Engine::UIText>(panel.screenRoot(), name).text();
}

class TitleAndHintsTest : public AppFixture {
protected:
    UIHUD& hud() { return *Find<UIHUD>(); }
    bool HintShows() { return ViewOf(hud(), "FeverHint").visible(); }
    void FillTheGauge() {
        world().SetFeverGauge(world().config().fever.maxPoint);
        Step();
    }
};

TEST_F(TitleAndHintsTest, TheTitleShowsOnlyTheTowerTheHintAndTheBestScore) {
    Open();
    GoGame();
    Step();
    auto* menu = Find<Main::UI::Details::UIMainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(world().state(), GameWorld::State::Waiting);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(ViewOf(hud(), "PlayInfo").visible()) << "score, level and fever show under the title";
    EXPECT_TRUE(ViewOf(hud(), "PauseButton").visible()) << "the settings stay one press away";
    EXPECT_FALSE(ViewOf(*menu, "BestScore").visible()) << "a first run has no best to show";

    PlayDataSeam::bestScoreAtStart_set(world(), 120);
    Step();
    EXPECT_TRUE(ViewOf(*menu, "BestScore").visible());
    EXPECT_EQ(TextOf(*menu, "BestScore"), "Best: 120");

    Tap();
    ASSERT_EQ(world().state(), GameWorld::State::Playing);
    EXPECT_TRUE(ViewOf(hud(), "PlayInfo").visible()) << "play shows no score";
}

TEST_F(TitleAndHintsTest, TheDoubleTapHintShowsTheFirstTimeTheGaugeFillsAndNeverAgain) {
    Open();
    GoGame();
    Tap();
    world().SetFeverGauge(world().config().fever.maxPoint - 1);
    Step();
    EXPECT_FALSE(HintShows()) << "the gauge is not full yet";
    FillTheGauge();
    EXPECT_TRUE(HintShows());
    EXPECT_EQ(TextOf(hud(), "FeverHint"), "Double-tap to crash!");
    RunSeconds(3.5f);
    EXPECT_FALSE(HintShows()) << "the hint stays on";

    world().SetFeverGauge(0);
    FillTheGauge();
    EXPECT_FALSE(HintShows()) << "the hint nags at the second full gauge";

    // The same player starting the game again.
    TearDown();
    Open();
    GoGame();
    Tap();
    EXPECT_EQ(runtime().settings().GetInt(UIHUD::kFeverHintKey, 0), 1) << "the hint was not stored";
    FillTheGauge();
    EXPECT_FALSE(HintShows()) << "the hint shows again after a restart";
}

TEST_F(TitleAndHintsTest, ReducedMotionKeepsTheCrashFlashOffAndReadsTheStoredShakeSwitch) {
    // A player who had turned screen shake off before the switch became "reduced motion".
    Open();
    GoGame();
    runtime().settings().SetInt(Main::Game::ReducedMotionOption::KEY, 0);
    runtime().settings().Save();
    TearDown();
    Open();
    GoGame();
    Tap();
    auto* pause = Find<Main::UI::Details::UIPause>();
    auto* flash = Find<Main::UI::Details::UIEdgeFlash>();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(flash, nullptr);
    auto signals = host().sceneContainer()->Resolve<Main::Game::FeelSignals>();

    pause->Pause();
    EXPECT_EQ(TextOf(*pause, "ShakeLabel"), "Reduced motion: On") << "the stored choice was lost";
    pause->Resume();
    signals->sigCrash.Fire();
    Step();
    EXPECT_FALSE(flash->isVisible()) << "the edges flash with reduced motion on";

    pause->Pause();
    pause->OnShakeButton();
    EXPECT_EQ(TextOf(*pause, "ShakeLabel"), "Reduced motion: Off");
    EXPECT_EQ(runtime().settings().GetInt(Main::Game::ReducedMotionOption::KEY, -1), 1);
    pause->Resume();
    signals->sigCrash.Fire();
    Step();
    EXPECT_TRUE(flash->isVisible()) << "the crash flash is gone for good";
}

}  // namespace
}  // namespace AppTesting
