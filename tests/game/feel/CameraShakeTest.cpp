// The camera shake as the camera carries it: an offset only between the late updates and the
// next frame's start, fading out, and none at all when the player asked for reduced motion.
#include "game/details/feel/CameraShake.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/ReducedMotionOption.h"
#include "tests/support/EngineFixture.h"

namespace {

using Main::Game::ReducedMotionOption;
using Main::Game::Details::CameraShake;

class CameraShakeTest : public Testing::EngineFixture {
protected:
    Engine::Camera& AddCamera() {
        Engine::GameObject& object = scene().CreateGameObject("Main Camera");
        object.transform().position_set(home);
        return object.AddComponent<Engine::Camera>();
    }
    const glm::vec3 home{0.0f, 10.0f, -15.0f};
};

TEST_F(CameraShakeTest, ShakesBetweenFramesFadesOutAndLeavesTheCameraWhereItWas) {
    Engine::Camera& camera = AddCamera();
    CameraShake shake(runtime(), Engine::WeakRef<Engine::Camera>(camera));
    shake.Kick(0.5f, 0.2f);
    Step();
    const glm::vec3 first = shake.offset();
    EXPECT_GT(glm::length(first), 0.0f);
    EXPECT_LE(glm::length(first), 0.5f * std::sqrt(2.09f));
    EXPECT_EQ(camera.transform().position(), home + first) << "the offset is on the camera after the frame";
    RunFrames(30);  // half a second: the shake is over
    EXPECT_EQ(shake.offset(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(camera.transform().position(), home), 0.0f, 1e-4f) << "the shake moved the camera";
}

TEST_F(CameraShakeTest, HoldsStillWhileTheGameIsPaused) {
    Engine::Camera& camera = AddCamera();
    CameraShake shake(runtime(), Engine::WeakRef<Engine::Camera>(camera));
    shake.Kick(0.5f, 0.2f);
    runtime().time().Pause();  // the pause panel came up with the kick
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(camera.transform().position(), home) << "the camera jitters beneath the pause panel";
    }
    runtime().time().Resume();
    Step();
    EXPECT_GT(glm::length(shake.offset()), 0.0f) << "the shake was lost over the pause";
}

TEST_F(CameraShakeTest, ReducedMotionTurnsItOff) {
    EXPECT_FALSE(ReducedMotionOption::Reduced(runtime().settings())) << "shake is on by default";
    ReducedMotionOption::SetReduced(runtime().settings(), true);
    Engine::Camera& camera = AddCamera();
    CameraShake shake(runtime(), Engine::WeakRef<Engine::Camera>(camera));
    shake.Kick(0.5f, 0.2f);
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(shake.offset(), glm::vec3(0.0f));
        EXPECT_EQ(camera.transform().position(), home);
    }
    EXPECT_EQ(runtime().settings().GetInt(ReducedMotionOption::KEY, -1), 0) << "the option was not stored";
}

}  // namespace
