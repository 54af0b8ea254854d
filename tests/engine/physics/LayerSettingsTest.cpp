#include "engine/physics/LayerSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

// A pair may name one layer twice: the second pair keeps fragments from hitting each other.
const char* kLayers = R"({
  "layers": { "20": "LsPad", "21": "LsBall", "22": "LsFragment" },
  "ignoreCollisions": [ ["LsFragment", "LsBall"], ["LsFragment", "LsFragment"] ]
})";

class LayerSettingsTest : public Testing::EngineFixture {};

TEST_F(LayerSettingsTest, TheAssetNamesLayersAndSetsWhichCollideAsABallFindsOut) {
    Testing::AssetFolder assets;
    assets.Write("Settings/Layers.json", kLayers);
    Engine::AssetStore store(assets.path());
    Engine::PhysicsSystem& physics = Engine::PhysicsSystem::Of(runtime());
    physics.world().IgnoreLayerCollision(0, 5, true);  // set before: the asset is the whole matrix
    Engine::LayerSettings::Load(store, "Settings/Layers").Apply(physics.world());

    EXPECT_EQ(Engine::Layers::NameToLayer("LsFragment"), 22);
    // The asset lists this pair as fragment then ball, 22 and 21 by number.
    EXPECT_TRUE(physics.world().GetIgnoreLayerCollision(22, 21));
    EXPECT_TRUE(physics.world().GetIgnoreLayerCollision(22, 22));
    EXPECT_FALSE(physics.world().GetIgnoreLayerCollision(20, 21));
    EXPECT_FALSE(physics.world().GetIgnoreLayerCollision(0, 5));

    // Two balls over a pad and over a fragment: one lands, one falls through.
    auto slab = [&](const char* layer, float x) {
        // The layer name is spliced between two raw strings. The slab is 0.2 thick, so its top
        // lies at y = 0.1.
        auto tpl = Engine::Template::Parse(std::string(R"({"layer": ")") + layer +
                                               R"(", "components": [{"type": "BoxCollider", "fields": {"size": [1, 0.2, 1]}}]})",
                                           "slab");
        scene().Instantiate(*tpl, {x, 0, 0}, glm::quat(1, 0, 0, 0));
    };
    slab("LsPad", 0);
    slab("LsFragment", 5);
    auto ball = Engine::Template::Parse(R"({"layer": "LsBall", "components": [{"type": "RigidBody"},
        {"type": "SphereCollider", "fields": {"radius": 0.2}}]})", "ball");
    auto* onPad = scene().Instantiate(*ball, {0, 1, 0}, glm::quat(1, 0, 0, 0)).GetComponent<Engine::RigidBody>();
    auto* onFragment = scene().Instantiate(*ball, {5, 1, 0}, glm::quat(1, 0, 0, 0)).GetComponent<Engine::RigidBody>();
    RunFrames(90);
    // A ball of radius 0.2 resting on the slab has its centre near y = 0.3; one that fell through
    // keeps falling past -1.
    EXPECT_GT(onPad->transform().position().y, 0.0f);
    EXPECT_LT(onFragment->transform().position().y, -1.0f);
}

TEST_F(LayerSettingsTest, MistakesNameTheFileAndTheMember) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"layer": {}})", "L: /layer: unknown member"},
        {R"({"layers": {"40": "Far"}})", "L: /layers/40: expected a layer number 0..31"},
        {R"({"layers": {"eight": "Pad"}})", "L: /layers/eight: expected a layer number"},
        {R"({"layers": {"20": "LsA", "21": "LsA"}})", "L: /layers/21: layer 20 already has that name"},
        {R"({"layers": {"20": "UI"}})", "L: /layers/20: layer 5 already has that name"},
        {R"({"ignoreCollisions": [["LsNope", "Default"]]})", "L: /ignoreCollisions/0/0: no layer named \"LsNope\""},
        {R"({"ignoreCollisions": [["Default"]]})", "L: /ignoreCollisions/0: expected [\"A\", \"B\"]"},
    };
    for (const Case& c : cases) {
        try {
            Engine::LayerSettings::Parse(nlohmann::json::parse(c.json), "L");
            ADD_FAILURE() << c.json << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(ShippedLayerSettings, NameThePadAndBallLayers) {
    Engine::AssetStore store(Testing::AssetFolder::Shipped());
    const Engine::LayerSettings settings = Engine::LayerSettings::Load(store, "Settings/Layers");
    std::vector<std::string> names;
    for (const auto& [number, name] : settings.names()) names.push_back(name);
    EXPECT_NE(std::find(names.begin(), names.end(), "Pad"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Ball"), names.end());
}

}  // namespace
