/*
 * Turns a scene node through the runtime's tween service and reads its yaw back after measured
 * slices of frame time. Each test starts a tween, drives it with Step or RunFrames, then compares
 * the angle and asks whether the tween still counts as active. Time only moves in those calls, so
 * each expected angle follows from the seconds stepped so far.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

class TweenTest : public Testing::EngineFixture {
protected:
    Engine::Transform& node = scene().CreateGameObject("pad").transform();
    Engine::Tweens& tweens() { return runtime().tweens(); }
    float Yaw() const { return node.localEulerAngles().y; }
};

TEST_F(TweenTest, TurnsOnceOverTheDurationAndEnds) {
    const int id = tweens().RotateLocal(node, {0, 90, 0}, 1.0f);
    EXPECT_NE(id, 0);
    std::vector<float> yaws;
    for (int i = 0; i < 5; ++i) {
        Step(0.25f);
        yaws.push_back(Yaw());
    }
    // 90 degrees in 1 s make 22.5 per step; the fifth step lies past the end and must not
    // overshoot.
    const std::vector<float> expected{22.5f, 45, 67.5f, 90, 90};
    for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], expected[i], 1e-2f) << i;
    EXPECT_FALSE(tweens().IsTweening(id));
    EXPECT_FALSE(tweens().IsTweening(0));
}

TEST_F(TweenTest, PingPongForeverGoesBackAndForthUntilCancelled) {
    const int id = tweens().RotateLocal(node, {0, 40, 0}, 1.0f, {.pingPong = true, .loops = -1});
    RunFrames(4, 0.25f);
    EXPECT_NEAR(Yaw(), 40, 1e-2f);
    // 1.5 s in: halfway back from 40.
    RunFrames(2, 0.25f);
    EXPECT_NEAR(Yaw(), 20, 1e-2f);
    RunFrames(10, 0.25f);  // 4 s in: back at the start
    EXPECT_NEAR(Yaw(), 0, 1e-2f);
    EXPECT_TRUE(tweens().IsTweening(id));

    Step(0.25f);
    tweens().Cancel(id);
    const float stopped = Yaw();
    RunFrames(3, 0.25f);
    EXPECT_NEAR(Yaw(), stopped, 1e-4f);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KeepsTheSenseOfTheTurnAndFollowsGameTime) {
    tweens().RotateLocal(node, {0, -90, 0}, 1.0f);
    Step(0.15f);
    runtime().time().timeScale_set(0.0f);
    const float paused = Yaw();
    RunFrames(3, 0.25f);
    EXPECT_NEAR(Yaw(), paused, 1e-4f);
    runtime().time().timeScale_set(1.0f);
    Step(0.2f);
    Step(0.15f);  // 0.5 s of game time in all
    EXPECT_NEAR(Yaw(), 315, 1e-2f);  // -45 degrees
}

TEST_F(TweenTest, RepeatsRestartFromTheStartAndGoneNodesDropOut) {
    tweens().RotateLocal(node, {0, 60, 0}, 1.0f, {.loops = 2});
    RunFrames(6, 0.25f);  // 1.5 s: second pass halfway
    EXPECT_NEAR(Yaw(), 30, 1e-2f);
    // 2.5 s in: both passes are over, and the node rests at the end angle.
    RunFrames(4, 0.25f);
    EXPECT_NEAR(Yaw(), 60, 1e-2f);
    EXPECT_EQ(tweens().activeCount(), 0u);

    // An endless tween does not finish by itself, so the count can only drop to 0 because its node
    // is gone.
    tweens().RotateLocal(node, {0, 0, 0}, 1.0f, {.loops = -1});
    scene().DestroyImmediate(node.gameObject());
    Step();
    EXPECT_EQ(tweens().activeCount(), 0u);
}

}  // namespace
