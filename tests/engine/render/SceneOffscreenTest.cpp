// A whole scene drawn offscreen through the window host: camera, light, renderers on objects.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/window/WindowHost.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Image;

// Draws the fixture's scene into an image and finds the pixel where a world point landed, so the
// tests can name places in world space instead of pixel coordinates.
class SceneOffscreen : public Testing::EngineFixture {
protected:
    Image DrawOneFrame(Testing::OffscreenContext& gl) {
        Engine::Input input;
        Engine::WindowHost host(runtime(), *gl.window, input, *gl.renderer);
        // The capture has to be requested before the step, since the step draws the frame that is
        // then read. The image is returned by value because the host ends with this method.
        host.CaptureNextFrame();
        Step();
        return host.capturedFrame();
    }
    Engine::Camera& AddCamera() {
        auto& object = scene().CreateGameObject("Camera");
        // The tag marks this object as the main camera. It stands above and behind the origin and
        // looks down at it, so both the top and the front of an object there are in view.
        object.tag_set(Engine::Camera::kMainCameraTag);
        object.transform().position_set({0.0f, 6.0f, -6.0f});
        object.transform().LookAt({0.0f, 0.0f, 0.0f});
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.background_set(Engine::Background::Solid(Color(0.0f, 0.0f, 0.5f)));
        camera.fieldOfView_set(45.0f);
        return camera;
    }
    static Image::Pixel At(const Image& image, const Engine::Camera& camera, const glm::vec3& world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Screen y counts up from the bottom while image rows count down from the top. In an image
        // 100 pixels high, screen y 10 is row 100 - 1 - 10 = 89. The point must project inside the
        // image, as nothing is clamped here.
        return image.pixel(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(SceneOffscreen, TurnedRingSegmentAndLitBallAppearWhereTheyStand) {
    REQUIRE_GL(gl);
    Engine::Camera& camera = AddCamera();
    auto& sun = scene().CreateGameObject("Sun");
    sun.transform().rotation_set(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));  // straight down
    auto& light = sun.AddComponent<Engine::Light>();
    light.ambient_set(Color(0.1f, 0.1f, 0.1f));
    light.color_set(Color::White());
    light.intensity_set(1.0f);

    // A quarter ring from 0 to 90 degrees, turned by its node a further 180: it stands at 180..270.
    auto& pad = scene().CreateGameObject("Pad");
    pad.transform().localEulerAngles_set({0.0f, 180.0f, 0.0f});
    pad.AddComponent<Engine::MeshRenderer>(
        Engine::Meshes::RingSegment({.innerRadius = 1.0f, .outerRadius = 2.0f, .spanAngle = 90.0f, .thickness = 0.2f}),
        Engine::Material::Unlit(Color(0.0f, 1.0f, 0.0f)));
    auto& ball = scene().CreateGameObject("Ball");
    ball.transform().position_set({0.0f, 0.5f, 0.0f});
    ball.AddComponent<Engine::MeshRenderer>(Engine::Meshes::Sphere(0.5f, 32, 24), Engine::Material::Lit(Color::White()));

    const Image image = DrawOneFrame(*gl);
    ASSERT_FALSE(image.empty());
    // Radius 1.5 is the middle of the ring between 1 and 2, so d is about 1.06 and the sampled
    // points stay well away from the ring's edges.
    const float d = 1.5f * std::sqrt(0.5f);
    const auto padPixel = At(image, camera, {-d, 0.1f, d});  // at 225 degrees
    EXPECT_LT(padPixel[0], 10);
    EXPECT_GT(padPixel[1], 245);
    const auto empty = At(image, camera, {d, 0.1f, -d});     // at 45 degrees, where it stood unturned
    EXPECT_LT(empty[1], 10);
    // The background's blue of 0.5 is about 128 of 255, so this pixel shows the background and not
    // just something that lacks green.
    EXPECT_NEAR(empty[2], 128, 3);
    // Lit from straight above: the top of the ball is brighter than its lower front.
    const auto top = At(image, camera, {0.0f, 1.0f, 0.0f - 0.05f});
    // This point lies about 0.49 from the ball's centre at height 0.5, just under the surface. It
    // is below the equator, where light from above does not reach and the ambient 0.1 remains.
    const auto lower = At(image, camera, {0.0f, 0.3f, -0.45f});
    EXPECT_GT(top[0], lower[0] + 60);
}

}  // namespace
