/*
 * Builds render components from JSON text through the shared ComponentRegistry and reads back what
 * they took from it. The fixture makes a game object in the engine's scene, hands the registry a
 * type name with parsed fields, and returns the result as the concrete component. Good input is
 * checked through the component's getters. Bad input must raise std::invalid_argument with the
 * offending field in its message, so that a mistake in a scene file can be found. Colors are also
 * checked directly through ColorFromJson.
 */
#include "engine/render/RenderJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

class RenderJson : public Testing::EngineFixture {
protected:
    // T and the type name must belong together. The cast from the registry's base reference is
    // unchecked, so a mismatched pair would be undefined behaviour rather than a failed
    // expectation.
    template <class T>
    T& Create(const char* type, const json& fields) {
        auto& object = scene().CreateGameObject(type);
        return static_cast<T&>(Engine::ComponentRegistry::Shared().Create(object, type, fields));
    }
};

TEST_F(RenderJson, MeshRendererReadsItsShapeAndMaterial) {
    auto& renderer = Create<Engine::MeshRenderer>("MeshRenderer", json::parse(R"({
        "mesh": {"shape": "RingSegment", "innerRadius": 1, "outerRadius": 2, "spanAngle": 45, "thickness": 0.5},
        "material": {"color": [1, 0.5, 0, 0.5], "shading": "Unlit", "blend": "Additive", "doubleSided": true}
    })"));
    ASSERT_TRUE(renderer.mesh());
    // The thickness of 0.5 shows up as the height of the mesh bounds, which proves that the shape
    // fields reached the generated geometry and were not merely parsed.
    EXPECT_NEAR(renderer.mesh()->bounds().size().y, 0.5f, 1e-5f);
    const Engine::Material& material = *renderer.material();
    EXPECT_EQ(material.color(), Engine::Color(1.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(material.shading(), Engine::Shading::Unlit);
    EXPECT_EQ(material.blend(), Engine::BlendMode::Additive);
    EXPECT_TRUE(material.doubleSided());
}

TEST_F(RenderJson, ParticleTrailAndCameraFields) {
    auto& particles = Create<Engine::ParticleSystem>("ParticleSystem", json::parse(R"({
        "duration": 2, "looping": true, "startSpeed": [1, 3], "startSize": 0.2, "shape": "Cone",
        "bursts": [{"time": 0.5, "count": 7}], "gravityModifier": 0.5, "colorAtDeath": [1, 0, 0, 0]
    })"));
    const Engine::ParticleSettings& s = particles.settings();
    EXPECT_EQ(s.duration, 2.0f);
    EXPECT_TRUE(s.looping);
    // A pair in the JSON becomes a range, so [1, 3] gives max 3, while the single number 0.2 for
    // startSize must still fill min.
    EXPECT_EQ(s.startSpeed.max, 3.0f);
    EXPECT_EQ(s.startSize.min, 0.2f);
    EXPECT_EQ(s.shape, Engine::ParticleShape::Cone);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 7);

    auto& trail = Create<Engine::TrailRenderer>("TrailRenderer", json::parse(R"({"time": 0.25, "startWidth": 0.4})"));
    EXPECT_EQ(trail.time(), 0.25f);
    EXPECT_EQ(trail.startWidth(), 0.4f);

    auto& camera = Create<Engine::Camera>("Camera", json::parse(R"({"fieldOfView": 40, "orthographic": true,
        "orthographicSize": 7, "backgroundTop": [1, 1, 1], "backgroundBottom": [0, 0, 0]})"));
    EXPECT_EQ(camera.fieldOfView(), 40.0f);
    EXPECT_TRUE(camera.orthographic());
    EXPECT_EQ(camera.background().top, Engine::Color::White());
    EXPECT_EQ(camera.background().bottom, Engine::Color::Black());
}

TEST_F(RenderJson, BadValuesNameTheField) {
    struct Case {
        const char* type;
        const char* fields;
        const char* named;
    };
    // The rows cover an unknown name, a missing field, a wrong type, a wrong element count and
    // values out of range. 5000000000 does not fit 32 bits, so it must be refused rather than
    // wrapped into a plausible number. 100000 slices by 100000 stacks would ask for ten billion
    // cells.
    const Case cases[] = {
        {"MeshRenderer", R"({"mesh": {"shape": "Torus"}})", "shape"},
        {"MeshRenderer", R"({"mesh": {"radius": 1}})", "shape"},
        {"MeshRenderer", R"({"mesh": {"shape": "Sphere", "radius": "big"}})", "radius"},
        {"MeshRenderer", R"({"mesh": {"shape": "RingSegment", "outerRadius": 0.5, "innerRadius": 1}})", "outerRadius"},
        {"MeshRenderer", R"({"material": {"color": [1, 0]}})", "color"},
        {"MeshRenderer", R"({"material": {"shading": "Shiny"}})", "shading"},
        {"ParticleSystem", R"({"startSpeed": [1, 2, 3]})", "startSpeed"},
        {"ParticleSystem", R"({"bursts": [{"count": 1.5}]})", "count"},
        {"ParticleSystem", R"({"maxParticles": 2000000000})", "maxParticles"},
        {"ParticleSystem", R"({"maxParticles": 5000000000})", "maxParticles"},
        {"ParticleSystem", R"({"maxParticles": -1})", "maxParticles"},
        {"MeshRenderer", R"({"mesh": {"shape": "Sphere", "slices": 100000, "stacks": 100000}})", "slices"},
        {"TrailRenderer", R"({"time": -1})", "time"},
        {"Camera", R"({"fieldOfView": 200})", "fieldOfView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto& object = scene().CreateGameObject("Bad");
        try {
            Engine::ComponentRegistry::Shared().Create(object, c.type, json::parse(c.fields));
            // Reached only if Create returned normally. ADD_FAILURE lets the remaining rows run,
            // and the trace above tells which fields were accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST(RenderJsonColor, TakesThreeOrFourChannels) {
    // Without a fourth channel alpha becomes 1. With four, the given alpha counts, so four zeros
    // equal Clear.
    EXPECT_EQ(Engine::ColorFromJson(json::parse("[0.5, 0.25, 1]")), Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(Engine::ColorFromJson(json::parse("[0, 0, 0, 0]")), Engine::Color::Clear());
    EXPECT_THROW(Engine::ColorFromJson(json::parse(R"("red")")), std::invalid_argument);
}

}  // namespace
