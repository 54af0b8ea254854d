#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/SyntheticInput.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::SyntheticInput;
using Engine::TouchPhase;

// The source is added in the constructor body, when both members already exist, although
// `synthetic` is declared after `input`.
class InputTest : public ::testing::Test {
protected:
    InputTest() { input.AddSource(synthetic); }
    Input input;
    SyntheticInput synthetic;
};

// The script is queued in full before the first Update: press, an empty frame, release. The fourth
// Update finds nothing queued and shows that the release lasts one frame too.
TEST_F(InputTest, KeyIsDownForOneFrameAndHeldUntilReleased) {
    synthetic.KeyDown(KeyCode::J);
    synthetic.NextFrame();
    synthetic.NextFrame();
    synthetic.KeyUp(KeyCode::J);
    struct Expected {
        bool down, held, up;
    };
    const Expected frames[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const Expected& e : frames) {
        input.Update();
        EXPECT_EQ(input.GetKeyDown(KeyCode::J), e.down);
        EXPECT_EQ(input.GetKey(KeyCode::J), e.held);
        EXPECT_EQ(input.GetKeyUp(KeyCode::J), e.up);
    }
    EXPECT_FALSE(input.GetKey(KeyCode::I));
}

// While a capture is held, ordinary reads act as if nothing were pressed, yet the state is still
// tracked underneath. That is why the button and the finger appear as soon as the capture ends,
// within the same frame.
TEST_F(InputTest, ACaptureHidesEverythingButItsOwnKeysAndAConsumedKeyStaysHiddenUntilLifted) {
    synthetic.KeyDown(KeyCode::Escape);
    synthetic.PointerDown({10, 20});
    synthetic.TouchDown(1, {5, 5});
    synthetic.Scroll({0, 1});
    synthetic.TypeText("a");
    Engine::InputCapture capture = input.Capture();
    input.Update();
    EXPECT_TRUE(input.captured());
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape) || input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.anyKey() || input.anyKeyDown());
    EXPECT_FALSE(input.GetMouseButtonDown(0) || input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f));
    EXPECT_EQ(input.inputString(), "");
    // The pointer position is the exception: it stays readable during a capture.
    EXPECT_EQ(input.mousePosition(), glm::vec3(10, 20, 0));
    // The way for the holder to read keys that the ordinary calls hide.
    EXPECT_TRUE(input.CapturedKeyDown(KeyCode::Escape));

    input.ConsumeKey(KeyCode::Escape);  // the holder acted on it
    capture.reset();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 1);
    // No new events arrive, so Escape is still physically down. Consuming it must outlast the
    // frame in which it was done.
    input.Update();
    EXPECT_FALSE(input.GetKey(KeyCode::Escape)) << "a consumed key showed while still held";
    // The release and the next press go into separate frames. The release of a consumed key stays
    // hidden too, and it ends the hiding, so the press after it is reported as usual.
    synthetic.KeyUp(KeyCode::Escape);
    synthetic.NextFrame();
    synthetic.KeyDown(KeyCode::Escape);
    input.Update();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    input.Update();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape)) << "the next press was lost";

    Engine::InputCapture outlives;
    {
        Input gone;
        outlives = gone.Capture();
    }
    outlives.reset();  // after its input: nothing to release, nothing breaks
}

// FeedKey acts at once, so the Update between the two feeds ends the frame of the real press. The
// second feed, like a keyboard's auto-repeat, finds the key already held and must not raise
// GetKeyDown again.
TEST_F(InputTest, RepeatedKeyDownWhileHeldIsNotANewPress) {
    input.FeedKey(KeyCode::LeftAlt, true);
    input.Update();
    input.FeedKey(KeyCode::LeftAlt, true);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftAlt));
    EXPECT_TRUE(input.GetKey(KeyCode::LeftAlt));
}

// Within a frame, text is appended and scroll is summed: 1 + 2 gives 3. The next Update clears
// both.
TEST_F(InputTest, TypedTextAndScrollLastOneFrame) {
    synthetic.TypeText("J");
    synthetic.TypeText("\xEC\x95\x88");  // a Hangul syllable
    synthetic.Scroll({0.0f, 1.0f});
    synthetic.Scroll({0.0f, 2.0f});
    input.Update();
    EXPECT_EQ(input.inputString(), "J\xEC\x95\x88");
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f, 3.0f));
    input.Update();
    EXPECT_EQ(input.inputString(), "");
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f));
}

// Each Update shows the pointer as it was in its own batch, so x reads 10 and then 30 although
// both moves were queued beforehand. Button 3 is out of range and throws.
TEST_F(InputTest, PrimaryButtonPressHoldAndRelease) {
    synthetic.PointerDown({10.0f, 20.0f});
    synthetic.NextFrame();
    synthetic.PointerMove({30.0f, 20.0f});
    synthetic.NextFrame();
    synthetic.PointerUp();
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), glm::vec3(10.0f, 20.0f, 0.0f));
    input.Update();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition().x, 30.0f);
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_THROW(input.GetMouseButton(3), std::out_of_range);
}

// If press and release were applied together, the button would be up again before anyone could
// read it. The release is held back for one Update, so code that polls still sees both.
TEST_F(InputTest, AClickWithinOneFrameIsAPressThenAReleaseOnTheNextFrame) {
    synthetic.PointerDown({10.0f, 20.0f});
    synthetic.PointerUp();  // a quick click: both reach the same poll
    input.Update();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    input.Update();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.Update();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    synthetic.TouchDown(0, {5.0f, 5.0f});
    synthetic.NextFrame();
    synthetic.NextFrame();
    synthetic.TouchMove(0, {9.0f, 8.0f});
    synthetic.NextFrame();
    synthetic.TouchUp(0, {9.0f, 8.0f});
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended};
    for (TouchPhase phase : phases) {
        input.Update();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, phase);
    }
    // The loop stopped in the Ended frame, where the finger can still be read at its last
    // position. One Update later it is gone and index 0 is out of range.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(9.0f, 8.0f));
    input.Update();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

// Two moves in one frame give one delta measured from the position of the frame before: (0,0) to
// (6,2), not the last hop of (2,2).
TEST_F(InputTest, MovedTouchReportsItsDelta) {
    synthetic.TouchDown(3, {0.0f, 0.0f});
    synthetic.NextFrame();
    synthetic.TouchMove(3, {4.0f, 0.0f});
    synthetic.TouchMove(3, {6.0f, 2.0f});
    input.Update();
    input.Update();
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(6.0f, 2.0f));
    input.Update();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

// The same rule as for a quick click: the lift waits one Update, so the finger has a frame as
// Began.
TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
    synthetic.TouchDown(0, {1.0f, 1.0f});
    synthetic.TouchUp(0, {1.0f, 1.0f});
    input.Update();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.Update();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.Update();
    EXPECT_EQ(input.touchCount(), 0);
}

// Ended would read as a finished tap, so a cancelled finger reports a phase of its own.
TEST_F(InputTest, CancelledTouchIsNotALift) {
    synthetic.TouchDown(0, {1.0f, 1.0f});
    synthetic.NextFrame();
    synthetic.TouchCancel(0);
    input.Update();
    input.Update();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

// A finger refused at its touch-down stays unknown. After multi-touch is switched on again, the
// count is 2, fingers 0 and 2, and not 3.
TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    input.multiTouchEnabled_set(false);
    synthetic.TouchDown(0, {1.0f, 1.0f});
    synthetic.TouchDown(1, {2.0f, 2.0f});
    input.Update();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);

    input.multiTouchEnabled_set(true);
    synthetic.TouchDown(2, {3.0f, 3.0f});
    input.Update();
    EXPECT_EQ(input.touchCount(), 2);
}

// No Update follows ReleaseAll, so the releases show in the current frame. Fingers end as
// Canceled, not Ended, so that losing them does not count as a tap.
TEST_F(InputTest, ReleaseAllLiftsKeysButtonsAndFingers) {
    input.FeedKey(KeyCode::A, true);
    input.FeedMouseButton(0, true);
    input.FeedTouchDown(0, {0.0f, 0.0f});
    input.Update();
    input.ReleaseAll();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

// The mouse's left button and the first finger are one primary pointer, frame by frame.
TEST_F(InputTest, TheFirstFingerIsThePrimaryPointerAsTheLeftButtonIs) {
    struct Frame {
        bool down, held, up;
    };
    const Frame expected[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const bool finger : {false, true}) {
        if (finger) {
            synthetic.TouchDown(3, {10, 20});
            synthetic.NextFrame();
            synthetic.TouchMove(3, {40, 20});
            synthetic.NextFrame();
            synthetic.TouchUp(3, {40, 20});
        } else {
            synthetic.PointerDown({10, 20});
            synthetic.NextFrame();
            synthetic.PointerMove({40, 20});
            synthetic.NextFrame();
            synthetic.PointerUp();
        }
        for (int frame = 0; frame < 4; ++frame) {
            input.Update();
            const Engine::PointerState pointer = input.primaryPointer();
            EXPECT_EQ(pointer.down, expected[frame].down) << finger << " frame " << frame;
            EXPECT_EQ(pointer.held, expected[frame].held) << finger << " frame " << frame;
            EXPECT_EQ(pointer.up, expected[frame].up) << finger << " frame " << frame;
            if (frame == 1) {
                EXPECT_EQ(pointer.position, glm::vec2(40, 20)) << finger;
            }
        }
    }
}

// A press a control took is hidden from the game until it lifts; the next press is the game's.
TEST_F(InputTest, APressTakenByAControlIsNotTheGamesUntilItLifts) {
    synthetic.TouchDown(0, {5, 5});
    input.Update();
    input.TakePrimaryPointer();
    EXPECT_TRUE(input.primaryPointer().down) << "the screens still see it";
    EXPECT_FALSE(input.gamePointer().held);
    synthetic.TouchMove(0, {50, 5});
    input.Update();
    EXPECT_FALSE(input.gamePointer().held) << "a drag that began on a control";
    synthetic.TouchUp(0, {50, 5});
    input.Update();
    EXPECT_FALSE(input.gamePointer().up);
    synthetic.PointerDown({7, 7});
    input.Update();
    EXPECT_TRUE(input.gamePointer().down);
    EXPECT_EQ(input.gamePointer().position, glm::vec2(7, 7));
    synthetic.PointerUp();
    input.Update();
    input.Update();
    input.TakePrimaryPointer();  // with nothing held there is nothing to take
    synthetic.PointerDown({7, 7});
    input.Update();
    EXPECT_TRUE(input.gamePointer().down);
}

// Living inputs behave like a stack: a new one becomes current, and its destruction hands the role
// back to the one before.
TEST(InputCurrent, IsTheLatestLivingInput) {
    Input outer;
    EXPECT_EQ(&Input::Current(), &outer);
    {
        Input inner;
        EXPECT_EQ(&Input::Current(), &inner);
    }
    EXPECT_EQ(&Input::Current(), &outer);
}

}  // namespace
