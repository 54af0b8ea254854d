/*
 * Fits a sprite to an orthographic camera's view and checks the resulting scale and position after
 * a frame. The fixture sets up screen, camera and background first; Step then runs the component,
 * which refits when the screen size differs from the one it last saw.
 */
#include "framework/components/BackgroundSprite.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/window/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::Components::BackgroundSprite;

class BackgroundSpriteTest : public Testing::EngineFixture {
protected:
    BackgroundSpriteTest() {
        Engine::Screen::size_set(1080, 1920);
        auto& cameraObject = scene().CreateGameObject("Camera");
        cameraObject.tag_set(Engine::Camera::kMainCameraTag);
        cameraObject.transform().position_set({3.0f, -2.0f, -10.0f});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->orthographic_set(true);
        camera->orthographicSize_set(5.0f);
        // 11.25 x 20 world units at 100 pixels a unit.
        auto& object = scene().CreateGameObject("Background");
        // Switched on only after both components are added, so the renderer and its sprite are in
        // place when BackgroundSprite becomes active.
        object.SetActive(false);
        auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite_set(Engine::Sprite::Create(std::make_shared<Engine::Texture>(Engine::Image(1125, 2000))));
        background = &object.AddComponent<BackgroundSprite>();
        object.SetActive(true);
    }
    // The screen size is static and would otherwise carry over into later tests.
    ~BackgroundSpriteTest() override { Engine::Screen::size_set(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight); }

    glm::vec3 scale() const { return background->transform().localScale(); }

    Engine::Camera* camera = nullptr;
    BackgroundSprite* background = nullptr;
};

TEST_F(BackgroundSpriteTest, FirstFrameFitsTheSpriteToTheCameraView) {
    Step();
    // The fixture hands the component no camera, so it must have found this one itself.
    EXPECT_EQ(background->toCamera(), camera);
    // The view is 2 * 5 = 10 units high and 10 * 1080 / 1920 = 5.625 wide; 5.625 / 11.25 and 10 /
    // 20 both give 0.5.
    EXPECT_NEAR(scale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(scale().y, 0.5f, 1e-5f);
    EXPECT_EQ(scale().z, 1.0f);
    EXPECT_EQ(background->transform().position(), glm::vec3(3.0f, -2.0f, 0.0f));
    EXPECT_EQ(background->prevWidth(), 1080.0f);
}

TEST_F(BackgroundSpriteTest, RefitsOnlyWhenTheScreenSizeChanges) {
    Step();
    // A scale that no fit produces here, used as a marker: if it survives Step, no refit took
    // place.
    background->transform().localScale_set({7.0f, 7.0f, 7.0f});
    Step();
    EXPECT_EQ(scale(), glm::vec3(7.0f)) << "same screen: no refit";
    Engine::Screen::size_set(1080, 2160);  // only the height changes
    Step();
    EXPECT_NEAR(scale().y, 0.5f, 1e-5f);
    // The view narrows to 10 * 1080 / 2160 = 5 units, and 5 / 11.25 is about 0.444.
    EXPECT_NEAR(scale().x, (10.0f / 2160.0f) * 1080.0f / 11.25f, 1e-5f);
}

TEST_F(BackgroundSpriteTest, WithoutASpriteNothingMoves) {
    auto& bare = scene().CreateGameObject("Bare").AddComponent<BackgroundSprite>();
    // Away from the camera's x and y, so a placement would show.
    bare.transform().position_set({1.0f, 1.0f, 1.0f});
    Step();
    EXPECT_EQ(bare.transform().position(), glm::vec3(1.0f));
}

}  // namespace
