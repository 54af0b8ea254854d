// A press on anything on screen that takes the pointer (the HUD's pause button, the developer
// "+" and its panel) is never play: the level keeps waiting. A press on empty screen still is.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/View.h"
#include "engine/window/Screen.h"
#include "game/details/GameDevPanel.h"
#include "game/details/HelixPoll.h"
#include "game/details/Rules.h"
#include "tests/support/app/AppFixture.h"
#include "ui/IUIService.h"
#include "ui/details/UIHUD.h"
#include "ui/details/UIPause.h"

namespace AppTesting {
namespace {

using Main::Game::Details::GameDevPanel;
using Main::Game::Details::GameWorld;
using Main::Game::Details::TweaksHandler;

class PressesOnControlsTest : public AppFixture {
protected:
    /// Screen pixels (origin bottom left) of the middle of the HUD's view `name`.
    glm::vec2 HudCentre(const char* name) {
        auto& hud = *dynamic_cast<Main::UI::Details::UIHUD*>(App<Main::UI::IUIService>()->hud());
        const auto& view = Engine::ScreenBuilder::Require<Engine::View>(hud.screenRoot(), name);
        const auto* canvas = hud.screenRoot().GetComponent<Engine::Canvas>();
        const auto rect = canvas->ScreenRectOf(view);
        EXPECT_TRUE(rect.has_value()) << name;
        return rect ? rect->centre() : glm::vec2(0.0f);
    }
    /// The developer GUI's point (origin top left, as its rectangles are) in screen pixels.
    static glm::vec2 FromGui(const glm::vec2& gui) { return {gui.x, Engine::Screen::height() - gui.y}; }
    /// A switch's box, at the top left of its rectangle laid out at the panel's reference size.
    static glm::vec2 SwitchBox(const Engine::GuiRect& rect, const GameDevPanel& panel) {
        const glm::vec2 scale(Engine::Screen::width() / panel.width, Engine::Screen::height() / panel.height);
        return FromGui(glm::vec2(rect.x + 6.0f, rect.y + 4.0f) * scale);
    }
    /// A press and release at `at`, held for a few frames as a person's click is.
    void Click(const glm::vec2& at) {
        player().PointerDown(at);
        for (int i = 0; i < 5; ++i) player().NextFrame();
        player().PointerUp();
        RunFrames(8);
    }
    float yaw() { return Main::Game::Details::RotatingPoll::YawOf(*world().helixPoll()->holder()); }
    Main::UI::Details::UIPause& pause() { return *Find<Main::UI::Details::UIPause>(); }
};

TEST_F(PressesOnControlsTest, AClickOnThePauseButtonPausesAndLeavesTheLevelWaiting) {
    Open();
    GoGame();
    ASSERT_EQ(world().state(), GameWorld::State::Waiting);
    Click(HudCentre("PauseButton"));
    EXPECT_TRUE(pause().paused());
    pause().OnResumeButton();
    RunSeconds(4.0f);
    EXPECT_EQ(world().state(), GameWorld::State::Waiting) << "the click on II started play";
}

TEST_F(PressesOnControlsTest, TheDeveloperPlusAndItsPanelButtonsLeaveTheLevelWaiting) {
    Open(/*devMode=*/true);
    GoGame();
    RunFrames(2);  // the overlay has drawn its "+"
    const glm::vec2 plus = FromGui({Engine::Screen::width() * 0.05f, Engine::Screen::height() * 0.05f});
    Click(plus);
    EXPECT_EQ(world().state(), GameWorld::State::Waiting) << "the click on + started play";
    const bool invincible = world().isInvincible();
    Click(SwitchBox(GameDevPanel::kInvincibleRect, *Find<GameDevPanel>()));
    EXPECT_NE(world().isInvincible(), invincible) << "the click reached the panel's switch";
    EXPECT_EQ(world().state(), GameWorld::State::Waiting) << "the click on the panel started play";
}

TEST_F(PressesOnControlsTest, ADragFromEmptyScreenStillStartsAndTurns) {
    Open();
    GoGame();
    TweaksHandler::SetInvincible(world(), true);
    const glm::vec2 from(Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.4f);
    player().PointerDown(from);
    for (int i = 1; i <= 20; ++i) {
        player().NextFrame();
        player().PointerMove(from + glm::vec2(Engine::Screen::width() * 0.01f * i, 0.0f));
    }
    RunFrames(4);
    const float before = yaw();
    RunFrames(20);
    EXPECT_EQ(world().state(), GameWorld::State::Playing);
    EXPECT_LT(yaw(), before - 1.0f) << "a drag to the right lowers the angle";
    player().PointerUp();
    RunFrames(2);
}

}  // namespace
}  // namespace AppTesting
