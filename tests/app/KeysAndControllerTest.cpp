// The whole game by keyboard alone and by a game controller alone, from the title through
// deaths, a retry after the video and a level clear, and every control of the pause panel.
// Controller buttons arrive as the pad keys the window feeds for them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "framework/audio/IAudioService.h"
#include "game/ReducedMotionOption.h"
#include "game/details/Autopilot.h"
#include "game/details/Ball.h"
#include "game/details/HelixPad.h"
#include "game/details/HelixPoll.h"
#include "game/details/Rules.h"
#include "tests/support/app/AppFixture.h"
#include "ui/IUIService.h"
#include "ui/details/UIPause.h"
#include "ui/details/UIResult.h"

namespace AppTesting {
namespace {

using Engine::KeyCode;
using Main::Game::Details::GameWorld;
using Main::Game::Details::TweaksHandler;

/// One pair of hands: the keys it has for each act.
struct Hands {
    const char* name;
    KeyCode press, next, previous, left, right, pause, back, skip;
};

void PrintTo(const Hands& hands, std::ostream* out) { *out << hands.name; }

const Hands kArrowsAndReturn{"ArrowsAndReturn", KeyCode::Return, KeyCode::DownArrow, KeyCode::UpArrow,
                             KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Escape, KeyCode::Escape,
                             KeyCode::Escape};
const Hands kTabAndSpace{"TabAndSpace", KeyCode::Space, KeyCode::Tab, KeyCode::UpArrow, KeyCode::LeftArrow,
                         KeyCode::RightArrow, KeyCode::Escape, KeyCode::Escape, KeyCode::Space};
const Hands kKeypadEnter{"KeypadEnter", KeyCode::KeypadEnter, KeyCode::DownArrow, KeyCode::UpArrow,
                         KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Escape, KeyCode::Escape,
                         KeyCode::Space};
const Hands kController{"Controller", KeyCode::PadA, KeyCode::PadDown, KeyCode::PadUp, KeyCode::PadLeft,
                        KeyCode::PadRight, KeyCode::PadStart, KeyCode::PadB, KeyCode::PadB};

class KeysAndControllerTest : public AppFixture, public ::testing::WithParamInterface<Hands> {
protected:
    const Hands& hands() const { return GetParam(); }
    /// A key pressed for a few frames, as a person's finger does, then a frame after.
    void Press(KeyCode key) {
        player().KeyDown(key);
        for (int i = 0; i < 4; ++i) player().NextFrame();
        player().KeyUp(key);
        RunFrames(6);
    }
    Main::UI::Details::UIPause& pause() { return *Find<Main::UI::Details::UIPause>(); }
    Main::UI::Details::UIResult& result() {
        return *dynamic_cast<Main::UI::Details::UIResult*>(App<Main::UI::IUIService>()->result());
    }
    bool videoShowing() { return Engine::DesktopAdsSdk::Platform().showing(); }
    /// The name of the view that has the keyboard and controller focus, or "".
    std::string focused() {
        const Engine::View* view = host().screens().focus().focused();
        return view != nullptr ? view->gameObject().name() : "";
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Step();
        return done();
    }

    /// From the title: a turn key starts the level; untouched, the ball lingers and dies.
    void StartAndDie() {
        ASSERT_TRUE(RunUntil([&] { return world().state() == GameWorld::State::Waiting; }, 5.0f));
        Press(hands().right);
        ASSERT_EQ(world().state(), GameWorld::State::Playing) << "a turn key starts the level";
        ASSERT_TRUE(RunUntil([&] { return result().isVisible(); }, 30.0f)) << "the ball never died";
        RunFrames(30);  // a person reads the result before pressing
    }
    /// Plays the level out with the turn keys alone, holding the way to the gap below the ball.
    bool ClearWithTurnKeys(float seconds) {
        KeyCode held = KeyCode::None;
        const int level = world().level();
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (world().level() > level) {
                break;
            }
            KeyCode want = KeyCode::None;
            const auto& pads = world().helixPoll()->pads();
            if (!pads.empty() && world().ball() != nullptr) {
                const float turn =
                    Main::Game::Details::Autopilot::TurnToGap(*pads.front(), world().ball()->transform().position());
                // Turning right lowers the angle.
                if (std::abs(turn) > 4.0f) want = turn < 0.0f ? hands().right : hands().left;
            }
            if (want != held) {
                if (held != KeyCode::None) player().KeyUp(held);
                if (want != KeyCode::None) player().KeyDown(want);
                held = want;
            }
            Step();
        }
        if (held != KeyCode::None) player().KeyUp(held);
        RunFrames(2);
        return world().level() > level;
    }
};

TEST_P(KeysAndControllerTest, PlaysFromTheTitleThroughDeathsTheVideoRetryAndALevelClear) {
    Open();
    RunSeconds(3.5f);  // the splash goes by itself
    ASSERT_EQ(sceneIndex(), 1);
    TweaksHandler::SetInvincible(world(), false);
    for (int death = 1; death <= 3; ++death) {
        StartAndDie();
        ASSERT_EQ(focused(), "RetryButton") << "death " << death;
        const bool needsVideo = world().NeedToWatchAdsForRetry();
        EXPECT_EQ(needsVideo, death == 3) << "the third retry comes after the video";
        Press(hands().press);
        if (needsVideo) {
            ASSERT_TRUE(videoShowing());
            RunSeconds(1.2f);  // the video may be skipped after a second
            Press(hands().skip);
            EXPECT_FALSE(videoShowing()) << "the skip key skipped it";
        }
        ASSERT_TRUE(RunUntil([&] { return world().state() == GameWorld::State::Waiting; }, 3.0f)) << "death " << death;
        EXPECT_FALSE(result().isVisible());
    }
    TweaksHandler::SetInvincible(world(), true);  // the clear needs no luck with the deadly pieces
    const int level = world().level();
    Press(hands().right);
    ASSERT_EQ(world().state(), GameWorld::State::Playing);
    EXPECT_TRUE(ClearWithTurnKeys(60.0f)) << "level " << level << " was not cleared";
}

TEST_P(KeysAndControllerTest, ThePausePanelWorksEveryControlAndGoesBack) {
    Open();
    GoGame();
    Press(hands().right);
    ASSERT_EQ(world().state(), GameWorld::State::Playing);
    TweaksHandler::SetInvincible(world(), true);
    Press(hands().pause);
    ASSERT_TRUE(pause().paused());
    EXPECT_EQ(focused(), "ResumeButton");

    auto& settings = runtime().settings();
    auto audio = App<Quor::Audio::IAudioService>();
    Press(hands().next);
    EXPECT_EQ(focused(), "SfxButton");
    const bool sfx = audio->GetUseSFX();
    Press(hands().press);
    EXPECT_NE(audio->GetUseSFX(), sfx) << "the effects switch";
    Press(hands().next);
    ASSERT_EQ(focused(), "MusicSlider");
    const float music = audio->GetMusicVolume();
    Press(hands().left);
    EXPECT_NEAR(audio->GetMusicVolume(), std::max(0.0f, music - 0.1f), 1e-4f) << "the music volume";
    Press(hands().next);
    ASSERT_EQ(focused(), "SfxSlider");
    Press(hands().left);
    Press(hands().left);
    Press(hands().right);
    const float effects = audio->GetSfxVolume();
    EXPECT_LT(effects, 1.0f) << "the effects volume";
    Press(hands().next);
    ASSERT_EQ(focused(), "ShakeButton");
    const bool reduced = Main::Game::ReducedMotionOption::Reduced(settings);
    Press(hands().press);
    EXPECT_NE(Main::Game::ReducedMotionOption::Reduced(settings), reduced) << "the reduced-motion switch";
    Press(hands().next);
    ASSERT_EQ(focused(), "QuitButton");
    Press(hands().next);
    EXPECT_EQ(focused(), "ResumeButton") << "the focus wraps around";
    Press(hands().previous);
    EXPECT_EQ(focused(), "QuitButton");
    EXPECT_TRUE(pause().paused()) << "moving the focus never resumes";

    Press(hands().back);
    EXPECT_FALSE(pause().paused()) << "back resumes";
    EXPECT_EQ(world().state(), GameWorld::State::Playing);
    Press(hands().pause);
    ASSERT_TRUE(pause().paused());
    EXPECT_EQ(focused(), "ResumeButton") << "the panel opens on Resume again";
    Press(hands().press);
    EXPECT_FALSE(pause().paused()) << "Resume pressed";
    Press(hands().pause);
    Press(hands().previous);
    ASSERT_EQ(focused(), "QuitButton");
    EXPECT_FALSE(runtime().quitRequested());
    Press(hands().press);
    EXPECT_TRUE(runtime().quitRequested()) << "Quit pressed";
}

TEST_P(KeysAndControllerTest, TheFocusRingShowsForKeysAndHidesForTheMouse) {
    Open();
    GoGame();
    Press(hands().right);
    Press(hands().pause);
    ASSERT_TRUE(pause().paused());
    Press(hands().next);
    const auto ring = host().screens().focus().ring();
    ASSERT_TRUE(ring.has_value()) << "a key moved the focus: the ring shows";
    const auto& sfx = Engine::ScreenBuilder::Require<Engine::View>(pause().screenRoot(), "SfxButton");
    const auto rect = pause().screenRoot().GetComponent<Engine::Canvas>()->ScreenRectOf(sfx);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(ring->min, rect->min);
    EXPECT_EQ(ring->max, rect->max);
    player().PointerMove({10.0f, 10.0f});
    RunFrames(2);
    EXPECT_FALSE(host().screens().focus().ring().has_value()) << "a mouse move hides it";
    EXPECT_EQ(focused(), "SfxButton") << "the focus stays where it was for the next key";
    Press(hands().next);
    EXPECT_TRUE(host().screens().focus().ring().has_value());
}

INSTANTIATE_TEST_SUITE_P(Alone, KeysAndControllerTest,
                         ::testing::Values(kArrowsAndReturn, kTabAndSpace, kKeypadEnter, kController),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AppTesting
