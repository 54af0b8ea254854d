// The screens in the real game scene with their shipped markup: the HUD's texts, the result
// screen's new-best effect and the retry budget with its rewarded video.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewAnimation.h"
#include "tests/support/app/AppFixture.h"
#include "tests/support/game/PlayDataSeam.h"
#include "ui/IUIService.h"
#include "ui/details/UIHUD.h"
#include "ui/details/UIResult.h"

namespace AppTesting {
namespace {

using Main::Game::GameResult;
using Main::Game::Details::GameWorld;
using Main::Game::Details::PlayDataSeam;
using Main::UI::Details::UIHUD;
using Main::UI::Details::UIResult;

std::string TextOf(const Main::UI::Details::UIBasePanel& panel, const char* name) {
    return Engine::ScreenBuilder::Require<Engine::UIText>(panel.screenRoot(), name).text();
}

class ScreensTest : public AppFixture {
protected:
    UIResult& result() { return *dynamic_cast<UIResult*>(App<Main::UI::IUIService>()->result()); }
    bool BestEffectShown() {
        const auto& window = Engine::ScreenBuilder::Require<Engine::View>(result().screenRoot(), "Window");
        return !window.gameObject().GetComponentsInChildren<Engine::UIParticleEffect>().empty();
    }
    void Fail() {
        world().GameEnd(GameResult::Failed);
        result().ShowResult();
    }
};

TEST_F(ScreensTest, TheHudShowsItsTextsAndAnimatesOnlyAScore) {
    Open();
    GoGame();
    // A HUD of its own, so no level setup has given it a gauge maximum yet.
    auto prefab = Engine::Template::Parse(R"({"name": "SecondHud",
        "components": [{"type": "UIHUD", "fields": {"markup": "UI/HUD"}}]})", "test");
    auto& hud = *host().sceneContainer()->InstantiatePrefabForComponent<UIHUD>(*prefab);
    EXPECT_EQ(App<Main::UI::IUIService>()->hud(), &hud) << "the newest HUD registers";
    EXPECT_EQ(TextOf(hud, "Fever"), "Fever: 0/100");
    hud.SetFeverGauge(7);
    EXPECT_EQ(TextOf(hud, "Fever"), "Fever: 7/100");
    hud.SetFeverGaugeMax(12);
    EXPECT_EQ(TextOf(hud, "Fever"), "Fever: 7/12");

    auto* scoreAnimation = Engine::ScreenBuilder::FindAnimation(hud.screenRoot(), "ScoreLabelAnimation");
    ASSERT_NE(scoreAnimation, nullptr);
    hud.SetScore(0);
    EXPECT_EQ(TextOf(hud, "Score"), "0");
    EXPECT_FALSE(scoreAnimation->isPlaying());
    hud.SetScore(42);
    EXPECT_EQ(TextOf(hud, "Score"), "42");
    EXPECT_TRUE(scoreAnimation->isPlaying());

    hud.SetBestScore(120);
    hud.SetLevel(7);
    EXPECT_EQ(TextOf(hud, "Best"), "Best: 120");
    EXPECT_EQ(TextOf(hud, "Level"), "Level: 7");
    auto& banner = Engine::ScreenBuilder::Require<Engine::View>(hud.screenRoot(), "LevelClear");
    EXPECT_FALSE(banner.visible());
    hud.ShowLevelClear(true);
    EXPECT_TRUE(banner.visible());
}

TEST_F(ScreensTest, TheLevelBarFollowsThePadsPassed) {
    Open();
    GoGame();
    auto& hud = *dynamic_cast<UIHUD*>(App<Main::UI::IUIService>()->hud());
    Step();
    EXPECT_EQ(TextOf(hud, "CurrentLevel"), std::to_string(world().level()));
    EXPECT_EQ(TextOf(hud, "NextLevel"), std::to_string(world().level() + 1));
    auto& bar = Engine::ScreenBuilder::Require<Engine::UIProgressBar>(hud.screenRoot(), "LevelProgress");
    EXPECT_FLOAT_EQ(bar.fill(), 0.0f);
    const auto total = world().helixPoll()->pads().size();
    world().helixPoll()->RemovePad(world().helixPoll()->pads().front().get());
    Step();
    EXPECT_NEAR(bar.fill(), 1.0f / static_cast<float>(total), 1e-5f);
}

TEST_F(ScreensTest, ANewBestNeedsOnePointMoreThanTheBestAtTheStart) {
    Open();
    GoGame();
    PlayDataSeam::score_set(world(), 50);
    PlayDataSeam::bestScoreAtStart_set(world(), 50);
    Fail();
    EXPECT_TRUE(result().isVisible());
    EXPECT_EQ(TextOf(result(), "Score"), "50");
    EXPECT_FALSE(BestEffectShown());
    result().Hide();
    PlayDataSeam::score_set(world(), 51);
    result().ShowResult();
    EXPECT_TRUE(BestEffectShown());
    EXPECT_TRUE(Engine::ScreenBuilder::Require<Engine::View>(result().screenRoot(), "NewBest").visible());
}

TEST_F(ScreensTest, TwoRetriesAreFreeTheThirdFollowsAVideo) {
    Open();
    GoGame();
    for (int retry = 1; retry <= 2; ++retry) {
        Fail();
        EXPECT_EQ(TextOf(result(), "RetryLabel"), UIResult::kRetryLabel);
        result().OnRetryButton();
        EXPECT_FALSE(result().isVisible());
        EXPECT_EQ(world().retry(), retry);
        EXPECT_EQ(world().state(), GameWorld::State::Waiting);
    }
    Fail();
    EXPECT_EQ(TextOf(result(), "RetryLabel"), UIResult::kVideoRetryLabel);
    result().OnRetryButton();
    Engine::DesktopAdsSdk& sdk = Engine::DesktopAdsSdk::Platform();
    EXPECT_TRUE(sdk.showing());
    EXPECT_EQ(world().state(), GameWorld::State::GameEnd) << "the retry waits for the video";
    result().OnRetryButton();  // a second click while it shows asks nothing more
    RunSeconds(Engine::DesktopAdsSdk::kVideoSeconds + 0.5f);
    EXPECT_FALSE(sdk.showing());
    EXPECT_EQ(world().retry(), 0);
    EXPECT_EQ(world().state(), GameWorld::State::Waiting);
}

}  // namespace
}  // namespace AppTesting
