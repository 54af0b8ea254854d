#include "engine/platform/SceneAdScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/window/WindowHost.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::AdsShowResult;
using Engine::Color;
using Engine::DesktopAdsSdk;
using Engine::SceneAdScreen;

class SceneAdScreenTest : public Testing::EngineFixture {
protected:
    Engine::Camera& AddCamera() {
        auto& object = scene().CreateGameObject("Camera");
        object.tag_set(Engine::Camera::kMainCameraTag);
        object.transform().position_set({0.0f, 0.0f, -5.0f});
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.background_set(Engine::Background::Solid(Color(0.0f, 0.0f, 1.0f)));
        return camera;
    }
};

TEST_F(SceneAdScreenTest, WithoutACameraNothingIsDrawnAndTheVideoStillEnds) {
    SceneAdScreen screen;
    DesktopAdsSdk sdk(&screen);
    sdk.DriveWith(runtime());
    sdk.Initialize("g");
    int outcomes = 0;
    sdk.Show("video", [&](AdsShowResult) { ++outcomes; });
    RunFrames(10);
    EXPECT_EQ(screen.screenObject(), nullptr);
    RunFrames(static_cast<int>(DesktopAdsSdk::kVideoSeconds * 60));
    EXPECT_EQ(outcomes, 1);
}

TEST_F(SceneAdScreenTest, TheScreenCoversTheCameraItsBarShrinksAndItGoesAtTheEnd) {
    Engine::Camera& camera = AddCamera();
    SceneAdScreen screen;
    screen.Update("video", DesktopAdsSdk::kVideoSeconds, false);
    Engine::GameObject* object = screen.screenObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform().parent(), &camera.transform());
    EXPECT_EQ(object->GetComponentsInChildren<Engine::MeshRenderer>().size(), 3u);
    float fullWidth = screen.barObject()->transform().localScale().x;

    screen.Update("video", DesktopAdsSdk::kVideoSeconds / 4, true);
    EXPECT_EQ(screen.screenObject(), object) << "a second screen was built";
    EXPECT_FLOAT_EQ(screen.barObject()->transform().localScale().x, fullWidth / 4);
    auto* bar = screen.barObject()->GetComponent<Engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(bar->material()->color().g, SceneAdScreen::kSkipBar.g);

    screen.Hide();
    Step();
    EXPECT_EQ(scene().Find("_AdScreen"), nullptr);
}

TEST_F(SceneAdScreenTest, DrawnOffscreenTheCoverHidesTheScene) {
    REQUIRE_GL(gl);
    AddCamera();
    auto& wall = scene().CreateGameObject("Wall");
    wall.AddComponent<Engine::MeshRenderer>(Engine::Meshes::Quad(20.0f, 20.0f),
                                            Engine::Material::Unlit(Color(0.0f, 1.0f, 0.0f)));
    Engine::Input input;
    Engine::WindowHost host(runtime(), *gl->window, input, *gl->renderer);
    host.CaptureNextFrame();
    Step();
    auto before = host.capturedFrame().pixel(Testing::OffscreenContext::kSize / 2, 2);
    EXPECT_GT(before[1], 245) << "the wall is not in view";

    SceneAdScreen screen;
    screen.Update("video", DesktopAdsSdk::kVideoSeconds, false);
    host.CaptureNextFrame();
    Step();
    const Engine::Image& image = host.capturedFrame();
    int centre = Testing::OffscreenContext::kSize / 2;
    auto top = image.pixel(centre, 2);
    EXPECT_LT(top[1], 30) << "the scene shows above the panel";
    auto panel = image.pixel(centre, centre - 10);
    EXPECT_NEAR(panel[2], 255 * SceneAdScreen::kPanel.b, 3);
}

}  // namespace
