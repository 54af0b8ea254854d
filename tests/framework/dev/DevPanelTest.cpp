/*
 * Drives the developer panel through its states with synthetic touches and clicks: locked, three
 * unlock steps, button shown, developer mode. Touches are queued on the synthetic source, Frame
 * moves them into the input and then runs a GUI pass in which the panel reads them, so a queued
 * touch has no effect until a frame runs. The overlay records whether and at what scale the panel
 * drew it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "framework/dev/DevPanel.h"
#include "tests/support/GuiClicker.h"
#include "tests/support/LogRecorder.h"

namespace {

using State = Quor::Dev::DevPanel::State;

// Stands in for a game's own panel. The gui pointer must be set before the first draw, since
// OnGUIRender reads the scale through it while the panel's scale is in force.
class Overlay : public Quor::Dev::IGameDevPanel {
public:
    int draws = 0;
    glm::vec2 scaleSeen{0.0f};
    Engine::DebugGui* gui = nullptr;
    void OnGUIRender() override {
        ++draws;
        scaleSeen = gui->scale();
    }
};

class DevPanelTest : public ::testing::Test {
protected:
    DevPanelTest() {
        input_.AddSource(synthetic_);
        overlay_.gui = &clicker_.gui();
    }

    /// One frame: the input ages and takes what was queued, then the panel runs a GUI pass.
    void Frame(Quor::Dev::DevPanel& panel) {
        input_.Update();
        clicker_.Frame([&] { panel.Show(clicker_.gui(), input_); });
    }
    // Queues the touches once, 40 units apart, and then runs frames with the fingers resting. They
    // stay down until Lift is called with the same count, because the ids are reused by the next
    // hold.
    void Hold(Quor::Dev::DevPanel& panel, int fingers, int frames = 3) {
        for (int id = 0; id < fingers; ++id) {
            synthetic_.TouchDown(id, {100.0f + 40.0f * id, 300.0f});
        }
        for (int i = 0; i < frames; ++i) {
            Frame(panel);
        }
    }
    // The touch positions match those in Hold, so lifting adds no movement. The second frame runs
    // with the fingers already gone.
    void Lift(Quor::Dev::DevPanel& panel, int fingers) {
        for (int id = 0; id < fingers; ++id) {
            synthetic_.TouchUp(id, {100.0f + 40.0f * id, 300.0f});
        }
        Frame(panel);
        Frame(panel);
    }

    // Panels are locals of the test bodies, so this fixture member outlives them and can take what
    // they forward.
    Testing::LogRecorder log_;  // the log panel's handler forwards here
    Engine::Input input_;
    Engine::SyntheticInput synthetic_;
    Testing::GuiClicker clicker_{{640, 360}};
    Overlay overlay_;
};

TEST_F(DevPanelTest, TheUnlockSequenceOpensTheButtonOneStepPerHold) {
    Quor::Dev::DevPanel panel(&overlay_, 640, 360, false, false);
    EXPECT_EQ(panel.state(), State::Lock);
    const auto sequence = Quor::Dev::DevPanel::kUnlockSequence;
    const State after[] = {State::FirstUnlock, State::SecondUnlock, State::ThirdUnlock, State::ShowButton};
    for (std::size_t step = 0; step < sequence.size(); ++step) {
        // A hold counts once however long it lasts, so 20 frames move the state by a single entry
        // of the table above. Lifting leaves that state as it is.
        Hold(panel, sequence[step], 20);  // many frames of the same hold: one step only
        EXPECT_EQ(panel.state(), after[step]) << "step " << step;
        Lift(panel, sequence[step]);
        EXPECT_EQ(panel.state(), after[step]);
    }
    EXPECT_TRUE(clicker_.Click({20, 20}, [&] {
        panel.Show(clicker_.gui(), input_);
        return panel.state() == State::DevMode;
    }));
    Frame(panel);
    EXPECT_EQ(overlay_.draws, 1);
    EXPECT_EQ(overlay_.scaleSeen, glm::vec2(1.0f, 1.0f));  // 640 × 360 at its own reference size
    panel.CloseDevMode();
    EXPECT_EQ(panel.state(), State::Lock);
}

TEST_F(DevPanelTest, MovingFingersAndOneFingerHoldsDoNotUnlock) {
    Quor::Dev::DevPanel panel(&overlay_, 640, 360, false, false);
    const int first = Quor::Dev::DevPanel::kUnlockSequence[0];
    for (int id = 0; id < first; ++id) {
        synthetic_.TouchDown(id, {100.0f + 40.0f * id, 300.0f});
    }
    // The moves are queued ahead, one frame apart, before the panel sees anything. The first of
    // the 21 frames below takes the touches down and the next 20 take the moves, 3 units each, so
    // finger 0 travels from 100 to 160.
    for (int frame = 1; frame <= 20; ++frame) {
        synthetic_.NextFrame();
        for (int id = 0; id < first; ++id) {
            synthetic_.TouchMove(id, {100.0f + 40.0f * id + 3.0f * frame, 300.0f});
        }
    }
    for (int frame = 0; frame < 21; ++frame) {
        Frame(panel);
        EXPECT_EQ(panel.state(), State::Lock) << "frame " << frame;
    }
    Lift(panel, first);

    // The same number of fingers at rest does unlock a step, which shows that the movement was
    // what blocked it above.
    Hold(panel, first);
    ASSERT_EQ(panel.state(), State::FirstUnlock);
    Lift(panel, first);
    Hold(panel, 1);  // a one-finger hold starts over
    EXPECT_EQ(panel.state(), State::Lock);
}

TEST_F(DevPanelTest, EasyModeRestsAtTheButtonAndATwoFingerHoldLocksOnlyWithoutIt) {
    Quor::Dev::DevPanel easy(&overlay_, 360, 640, true, true);
    EXPECT_EQ(easy.state(), State::ShowButton);
    Hold(easy, 2);
    EXPECT_EQ(easy.state(), State::ShowButton);
    Lift(easy, 2);
    // with buttonDown the "+" sits at the bottom left: 36 high on a 360-high screen
    EXPECT_FALSE(clicker_.Click({20, 20}, [&] {
        easy.Show(clicker_.gui(), input_);
        return easy.state() == State::DevMode;
    }));
    // The button fills y 324 to 360 here, because 360 - 36 = 324, so 345 hits it while 20 misses.
    EXPECT_TRUE(clicker_.Click({20, 345}, [&] {
        easy.Show(clicker_.gui(), input_);
        return easy.state() == State::DevMode;
    }));
    easy.ShowLog();
    Frame(easy);
    // Each axis is scaled by itself: width 640 / 360 is about 1.78 and height 360 / 640 is 0.5625.
    EXPECT_EQ(overlay_.scaleSeen, glm::vec2(640.0f / 360.0f, 360.0f / 640.0f));
    EXPECT_TRUE(easy.logPanel().visible());
    easy.CloseDevMode();
    EXPECT_EQ(easy.state(), State::ShowButton);

    // With two fingers for each step, four holds reach the button. The fifth identical hold then
    // locks the panel, where easy mode ignored it.
    Quor::Dev::DevPanel strict(&overlay_, 360, 640, false, false, {2, 2, 2, 2});
    for (int step = 0; step < 4; ++step) {
        Hold(strict, 2);
        Lift(strict, 2);
    }
    ASSERT_EQ(strict.state(), State::ShowButton);
    Hold(strict, 2);
    EXPECT_EQ(strict.state(), State::Lock);
}

TEST_F(DevPanelTest, RefusesASequenceWithAOneFingerStepAndANullOverlay) {
    // A one-finger hold resets the sequence, so a step that asks for one finger could not be
    // passed, and the constructor rejects it.
    EXPECT_THROW(Quor::Dev::DevPanel(&overlay_, 360, 640, false, false, {2, 1, 2, 2}), std::invalid_argument);
    EXPECT_THROW(Quor::Dev::DevPanel(nullptr, 360, 640, false, false), std::invalid_argument);
}

}  // namespace
