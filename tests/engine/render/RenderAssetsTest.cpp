/*
 * Checks that the registered loaders turn files in a folder into textures, sprites and materials
 * through an AssetStore. The fixture writes a picture and registers the loaders before a test asks
 * for anything. Assets are requested by path without extension, and one picture can be loaded as
 * either of two types.
 */
#include "engine/render/RenderAssets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "tests/support/TempDir.h"

namespace {

class RenderAssetsTest : public ::testing::Test {
protected:
    RenderAssetsTest() {
        std::filesystem::create_directories(dir.path() / "UI");
        Engine::Image picture(200, 100);
        picture.pixel_set(0, 0, {9, 8, 7, 255});
        picture.SavePng(dir.path() / "UI" / "back.png");
        Engine::RegisterRenderAssets(store);
    }
    // Declared before the store, which is built from this path.
    Testing::TempDir dir;
    Engine::AssetStore store{dir.path()};
};

TEST_F(RenderAssetsTest, PicturesLoadAsTexturesAndSprites) {
    const auto texture = store.Load<Engine::Texture>("UI/back");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 200);
    EXPECT_EQ(texture->image().pixel(0, 0), (Engine::Image::Pixel{9, 8, 7, 255}));
    const auto sprite = store.Load<Engine::Sprite>("UI/back");
    ASSERT_TRUE(sprite);
    // 200 by 100 pixels become 2 by 1 units, so the loader uses 100 pixels per unit.
    EXPECT_EQ(sprite->size(), glm::vec2(2.0f, 1.0f));
    // A missing file gives an empty result, whereas the malformed material in the next test
    // throws.
    EXPECT_FALSE(store.Load<Engine::Sprite>("UI/missing"));
}

TEST_F(RenderAssetsTest, MaterialsLoadFromJsonAndBadOnesNameTheFile) {
    std::ofstream(dir.path() / "safe.json") << R"({"color": [0, 1, 0], "shading": "Unlit"})";
    std::ofstream(dir.path() / "broken.json") << R"({"color": "green"})";
    const auto material = store.Load<Engine::Material>("safe");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->color(), Engine::Color(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(material->shading(), Engine::Shading::Unlit);
    try {
        store.Load<Engine::Material>("broken");
        ADD_FAILURE() << "accepted a colour that is a word";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The message must hold both the file and the field, so that a content mistake can be
        // found from the error alone.
        EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("color"), std::string::npos) << message;
    }
}

}  // namespace
