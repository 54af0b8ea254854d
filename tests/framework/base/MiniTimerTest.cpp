/*
 * Drives a timer by hand with fixed time steps and checks when Update returns true. The return
 * value marks the step that reaches the end, while Finished() describes the state and stays true
 * afterwards. Current() is held between zero and the delay, the factor scales and may reverse each
 * step, and Restart or Cancel moves the timer without a report.
 */
#include "framework/base/MiniTimer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Quor::Base::MiniTimer;

TEST(MiniTimer, ReportsItsEndExactlyOnce) {
    MiniTimer timer(1.0f);
    EXPECT_TRUE(timer.Beginning());
    EXPECT_FALSE(timer.Update(0.4f));
    EXPECT_FLOAT_EQ(timer.Progress(), 0.4f);
    EXPECT_FALSE(timer.Update(0.4f));
    // The steps add up to 0.4, 0.8 and then 1.2, which is held at the delay of 1.0, so the exact
    // comparison of Current() below holds.
    EXPECT_TRUE(timer.Update(0.4f));
    EXPECT_TRUE(timer.Finished());
    EXPECT_EQ(timer.Current(), 1.0f);
    EXPECT_FALSE(timer.Update(0.4f));
    timer.Restart();
    EXPECT_TRUE(timer.Update(5.0f));
}

TEST(MiniTimer, HugeStepEndsAtTheDelay) {
    MiniTimer timer(2.0f);
    EXPECT_TRUE(timer.Update(1e30f));
    EXPECT_EQ(timer.Current(), timer.Delay());
    EXPECT_FALSE(timer.Update(1e30f));
}

// A negative delay is stored as 0. Such a timer never passes from running to finished, so Update
// has no end to report, and Progress() is 1 although the delay is zero.
TEST(MiniTimer, NonPositiveDelayIsFinishedFromTheStart) {
    for (float delay : {0.0f, -3.0f}) {
        MiniTimer timer(delay);
        EXPECT_EQ(timer.Delay(), 0.0f);
        EXPECT_TRUE(timer.Finished());
        EXPECT_FALSE(timer.Update(0.1f)) << delay;
        EXPECT_FALSE(timer.Update(10.0f)) << delay;
        EXPECT_EQ(timer.Progress(), 1.0f);
    }
}

TEST(MiniTimer, CancelFinishesWithoutReporting) {
    MiniTimer timer(1.0f);
    timer.Update(0.5f);
    timer.Cancel();
    EXPECT_TRUE(timer.Finished());
    EXPECT_FALSE(timer.Update(0.1f));
}

// Going down, the end is zero instead of the delay: 1.0 - 0.6 leaves 0.4, and the next step would
// give -0.2 but stops at 0 and reports once.
TEST(MiniTimer, NegativeFactorCountsDownAndReportsReachingZero) {
    MiniTimer timer(1.0f);
    timer.Cancel();  // current = delay
    timer.SetFactor(-1.0f);
    EXPECT_FALSE(timer.Update(0.6f));
    EXPECT_FLOAT_EQ(timer.Current(), 0.4f);
    EXPECT_TRUE(timer.Update(0.6f));
    EXPECT_EQ(timer.Current(), 0.0f);
    EXPECT_FALSE(timer.Update(0.6f));
}

TEST(MiniTimer, FactorScalesEveryStep) {
    MiniTimer timer(1.0f);
    timer.SetFactor(2.0f);
    EXPECT_FALSE(timer.Update(0.25f));
    EXPECT_FLOAT_EQ(timer.Current(), 0.5f);
    EXPECT_TRUE(timer.Update(0.25f));
}

// While running, the elapsed time is scaled from 2.0 to 1.0. After Cancel it stands at the delay
// of 4.0, and scaling must leave it there or the timer would be running again.
TEST(MiniTimer, ScaleDownOnlyWhileRunning) {
    MiniTimer timer(4.0f);
    timer.Update(2.0f);
    timer.ScaleDown(0.5f);
    EXPECT_FLOAT_EQ(timer.Current(), 1.0f);
    timer.Cancel();
    timer.ScaleDown(0.5f);
    EXPECT_EQ(timer.Current(), 4.0f);
}

TEST(MiniTimer, LeftAndWholeSecondsLeft) {
    struct Case {
        float delay;
        float elapsed;
        float left;
        float wholeSeconds;
    };
    const Case cases[] = {{10.0f, 0.0f, 10.0f, 9.0f}, {10.0f, 7.3f, 2.7f, 2.0f}, {10.0f, 9.8f, 0.2f, 0.0f},
                          {10.0f, 10.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        MiniTimer timer(c.delay);
        timer.Update(c.elapsed);
        EXPECT_NEAR(timer.Left(), c.left, 1e-5f) << c.elapsed;
        EXPECT_EQ(timer.LeftInSeconds(), c.wholeSeconds) << c.elapsed;
    }
}

TEST(MiniTimer, RestartWithNewDelayStartsOver) {
    MiniTimer timer;
    EXPECT_TRUE(timer.Finished());
    timer.Restart(0.5f);
    EXPECT_TRUE(timer.Beginning());
    EXPECT_FALSE(timer.Finished());
    EXPECT_TRUE(timer.Update(0.5f));
}

// The current value is 0.5 * 2.0 = 1.0. The map sorts by name, so the order of the fields is not
// checked here.
TEST(MiniTimer, DeclaresItsFieldsForStorage) {
    MiniTimer timer(3.0f);
    timer.SetFactor(2.0f);
    timer.Update(0.5f);
    std::map<std::string, float> stored;
    Quor::Base::ForEachField(timer, [&](std::string_view name, float& value) { stored[std::string(name)] = value; });
    EXPECT_EQ(stored, (std::map<std::string, float>{{"factor", 2.0f}, {"current", 1.0f}, {"delay", 3.0f}}));
}

}  // namespace
