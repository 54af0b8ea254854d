/*
 * Feeds drawn strokes to a CircularGesture component and checks its circle count and its done
 * callback. A test queues one pointer or touch event and then steps one frame; the FrameStart hook
 * reads the event into `input`, and the gesture extends its stroke from there. Two circles within
 * one stroke make a report, and a stroke that is lifted, or joined by a second finger, loses its
 * count. The scribble and the straight line are long enough to be circles and must still be turned
 * down.
 */
#include "framework/input/CircularGesture.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/window/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::AInput::CircularGesture;

// Drives the gesture one frame per input step on a 1080 x 1920 screen (S = 3000).
class CircularGestureTest : public Testing::EngineFixture {
protected:
    CircularGestureTest() {
        Engine::Screen::size_set(1080, 1920);
        input.AddSource(synthetic);
        runtime().AddHook(Engine::FramePhase::FrameStart, [this] { input.Update(); });
        gesture.onGestureDone_set([this] { ++reports; });
    }
    // The screen size is static state that outlives the fixture, so it is put back for the tests
    // that run after this one.
    ~CircularGestureTest() override { Engine::Screen::size_set(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight); }

    static glm::vec2 OnCircle(float degrees, float radius = 200.0f) {
        const float a = glm::radians(degrees);
        return glm::vec2(540.0f, 960.0f) + radius * glm::vec2(std::cos(a), std::sin(a));
    }
    // Draws `turns` full turns with the mouse held, one point per frame every 20 degrees.
    void DrawCircles(float turns, bool touch = false) {
        // 18 steps of 20 degrees make one turn. Fractions are cut off: 1.2 turns give 21 steps, or
        // 420 degrees. A full turn at radius 200 is about 1250 pixels of path, well over the 750
        // that a circle needs here.
        const int steps = static_cast<int>(turns * 18.0f);
        for (int i = 0; i <= steps; ++i) {
            const glm::vec2 p = OnCircle(20.0f * static_cast<float>(i));
            if (touch) {
                i == 0 ? synthetic.TouchDown(0, p) : synthetic.TouchMove(0, p);
            } else {
                i == 0 ? synthetic.PointerDown(p) : synthetic.PointerMove(p);
            }
            Step();
        }
    }
    // The release goes in with the first frame; the second one runs with nothing held.
    void Lift(bool touch = false) {
        touch ? synthetic.TouchUp(0, OnCircle(0.0f)) : synthetic.PointerUp();
        Step();
        Step();
    }

    Engine::Input input;
    Engine::SyntheticInput synthetic;
    CircularGesture& gesture = scene().CreateGameObject("Gesture").AddComponent<CircularGesture>();
    int reports = 0;
};

TEST_F(CircularGestureTest, SecondCircleOfOneStrokeReports) {
    DrawCircles(1.0f);
    EXPECT_EQ(gesture.gestureCount(), 1);
    EXPECT_EQ(reports, 0) << "one circle is not yet a gesture";
    // The mouse was not released in between, so this goes on with the same stroke and the first
    // circle still counts.
    DrawCircles(1.5f);
    EXPECT_GE(gesture.gestureCount(), 2);
    EXPECT_GE(reports, 1);
}

TEST_F(CircularGestureTest, LiftingBetweenCirclesStartsOver) {
    DrawCircles(1.2f);
    Lift();
    EXPECT_EQ(gesture.gestureCount(), 0);
    DrawCircles(1.2f);
    Lift();
    EXPECT_EQ(reports, 0);
}

TEST_F(CircularGestureTest, BackAndForthScribbleNeverCompletes) {
    for (int i = 0; i < 60; ++i) {
        // x runs 100, 140, 180, 220, 260 and back by the same steps, while y flips between 500 and
        // 501. The 59 moves of about 40 pixels add up to some 2360, so length alone would pass for
        // a circle.
        const float x = (i % 8 < 4) ? 100.0f + 40.0f * (i % 4) : 260.0f - 40.0f * (i % 4);
        i == 0 ? synthetic.PointerDown({x, 500.0f}) : synthetic.PointerMove({x, 500.0f + (i % 2)});
        Step();
    }
    EXPECT_EQ(gesture.gestureCount(), 0);
    EXPECT_EQ(reports, 0);
}

TEST_F(CircularGestureTest, LongStraightStrokeIsNoCircle) {
    // 1185 pixels of path, more than the 750 needed, but its segments add up to as much.
    for (int i = 0; i < 80; ++i) {
        const glm::vec2 p(50.0f + 15.0f * static_cast<float>(i), 300.0f + 12.0f * static_cast<float>(i));
        i == 0 ? synthetic.PointerDown(p) : synthetic.PointerMove(p);
        Step();
    }
    EXPECT_EQ(gesture.gestureCount(), 0);
    // 80 points were drawn; keeping more than 70 shows that turning down the shape does not clear
    // the stroke.
    EXPECT_GT(gesture.points().size(), 70u) << "the stroke goes on";
}

TEST_F(CircularGestureTest, TouchModeFollowsTheSingleFinger) {
    gesture.touchMode_set(true);
    DrawCircles(2.5f, true);
    EXPECT_GE(reports, 1);

    reports = 0;
    Lift(true);
    DrawCircles(1.2f, true);
    synthetic.TouchDown(1, {10.0f, 10.0f});  // a second finger ends the stroke
    Step();
    // The 1.2 turns just drawn are enough for one counted circle, so 0 here means that the second
    // finger cleared it, along with the points.
    EXPECT_EQ(gesture.gestureCount(), 0);
    EXPECT_TRUE(gesture.points().empty());
}

}  // namespace
