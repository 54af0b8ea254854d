// The layers of the game scene come from "Settings/Layers": what the file says is what the
// physics does, and a file that does not fit the game's templates is refused naming the member.
#include "game/details/LayersInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/resource/details/ResourceService.h"
#include "game/BhvTags.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Main::Game::BhvLayers;
using Main::Game::Details::LayersInstaller;

class LayersInstallerTest : public Testing::EngineFixture {
protected:
    std::shared_ptr<Quor::Resource::IResourceService> Resources() {
        return std::make_shared<Quor::Resource::Details::ResourceService>(
            std::make_shared<Engine::AssetStore>(assets_.path()), Quor::Resource::ResourceSetting{});
    }
    Testing::AssetFolder assets_;
};

TEST_F(LayersInstallerTest, ThePhysicsTakesThePairsTheFileLists) {
    assets_.Write("Settings/Layers.json",
                  R"({"layers": {"8": "Pad", "9": "Ball"}, "ignoreCollisions": [["Pad", "Ball"]]})");
    Engine::Container container;
    container.scene_set(&scene());
    container.BindInstance<Quor::Resource::IResourceService>(Resources());
    Engine::IPhysicsWorld& world = Engine::PhysicsSystem::Of(runtime()).world();
    ASSERT_FALSE(world.GetIgnoreLayerCollision(BhvLayers::PadLayer, BhvLayers::BallLayer));
    LayersInstaller::Install(container);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(BhvLayers::PadLayer, BhvLayers::BallLayer));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(BhvLayers::PadLayer, BhvLayers::PadLayer));
    EXPECT_EQ(Engine::Layers::NameToLayer("Pad"), BhvLayers::PadLayer);
    EXPECT_EQ(Engine::Layers::NameToLayer("Ball"), BhvLayers::BallLayer);
}

TEST_F(LayersInstallerTest, AFileThatDoesNotFitTheGameIsRefusedNamingTheMember) {
    struct Case {
        const char* json;  ///< null: no file
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "Settings/Layers: settings asset is missing"},
        {R"({"layers": {"8": "Pad", "9": "Ball"},)", "Settings/Layers: "},
        {R"({"layers": {"9": "Ball"}})", "Settings/Layers: /layers/8: the game's templates stand on layer 8 as \"Pad\", which the file does not name"},
        {R"({"layers": {"8": "Pad", "9": "Sphere"}})", "Settings/Layers: /layers/9: the game's templates stand on layer 9 as \"Ball\", not \"Sphere\""},
        {R"({"layers": {"8": "Pad", "9": "Ball"}, "ignore": []})", "Settings/Layers: /ignore: unknown member"},
    };
    for (const Case& c : cases) {
        Testing::AssetFolder folder;
        if (c.json != nullptr) folder.Write("Settings/Layers.json", c.json);
        Quor::Resource::Details::ResourceService resources(std::make_shared<Engine::AssetStore>(folder.path()),
                                                           Quor::Resource::ResourceSetting{});
        try {
            LayersInstaller::Load(resources);
            ADD_FAILURE() << (c.json ? c.json : "no file") << " was taken";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(ShippedLayers, FitTheGame) {
    Quor::Resource::Details::ResourceService resources(std::make_shared<Engine::AssetStore>(Testing::AssetFolder::Shipped()),
                                                       Quor::Resource::ResourceSetting{});
    const Engine::LayerSettings settings = LayersInstaller::Load(resources);
    EXPECT_TRUE(settings.ignored().empty()) << "every layer collides with every other";
}

}  // namespace
