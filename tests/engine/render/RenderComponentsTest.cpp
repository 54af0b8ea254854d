/*
 * Exercises the rendering components in a live scene without opening a window: cameras, lights,
 * mesh and sprite renderers, trails and particle systems. Tests build game objects, let simulated
 * time pass where it matters, and then read the component itself or the frame that
 * SceneRenderer::Collect gathers. That frame carries camera, lighting and draw items, so
 * visibility, placement and generated geometry can be compared as plain numbers. The trail and
 * particle fixtures extend a common one, which fixes the screen size before the test body runs.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Camera;
using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::MeshRenderer;
using Engine::Meshes;
using Engine::ParticleSystem;
using Engine::SceneRenderer;

class RenderComponents : public Testing::EngineFixture {
protected:
    // The size is set through a static call, not on the scene, so it is fixed here for each test.
    // Expected pixel values below, such as 360 and 640, follow from it.
    RenderComponents() { Engine::Screen::size_set(720, 1280); }

    Camera& AddCamera(const glm::vec3& position, const char* tag = "MainCamera") {
        GameObject& object = scene().CreateGameObject("Camera");
        object.tag_set(tag);
        object.transform().position_set(position);
        return object.AddComponent<Camera>();
    }
    MeshRenderer& AddBall(const char* name = "Ball") {
        return scene().CreateGameObject(name).AddComponent<MeshRenderer>(Meshes::Sphere(), Material::Lit(Color::White()));
    }
};

TEST_F(RenderComponents, CollectsVisibleRenderersThroughTheMainCamera) {
    AddCamera({0.0f, 0.0f, -10.0f});
    MeshRenderer& shown = AddBall("shown");
    MeshRenderer& disabled = AddBall("disabled");
    disabled.enabled_set(false);
    AddBall("hidden").gameObject().SetActive(false);
    shown.transform().position_set({1.0f, 2.0f, 3.0f});

    const Engine::RenderFrame frame = SceneRenderer::Collect(scene());
    // Three balls exist, but a disabled component and an inactive object must each be left out,
    // which leaves one item.
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].mesh, shown.mesh().get());
    // glm stores matrices by column, so column 3 of the model matrix is the translation.
    EXPECT_EQ(glm::vec3(frame.items[0].model[3]), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(frame.camera.position, glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(frame.camera.pixelWidth, 720);
}

TEST_F(RenderComponents, SceneWithoutCameraDrawsNothing) {
    // The ball alone would be drawable, so an empty list here comes from the lack of a camera.
    AddBall();
    EXPECT_TRUE(SceneRenderer::Collect(scene()).items.empty());
}

TEST_F(RenderComponents, MainCameraPrefersTheTaggedEnabledOne) {
    Camera& plain = AddCamera({0.0f, 0.0f, 0.0f}, "Untagged");
    // An untagged camera serves as the fallback while no enabled camera has the main tag.
    // Disabling the tagged one below brings the fallback back.
    EXPECT_EQ(Camera::main(scene()), &plain);
    Camera& tagged = AddCamera({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(Camera::main(scene()), &tagged);
    tagged.enabled_set(false);
    EXPECT_EQ(Camera::main(scene()), &plain);
    EXPECT_THROW(plain.fieldOfView_set(0.0f), std::invalid_argument);
}

TEST_F(RenderComponents, CameraConvertsFromItsNode) {
    Camera& camera = AddCamera({0.0f, 5.0f, -10.0f});
    camera.transform().rotation_set(glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // A point straight ahead must land in the middle of the screen whatever the camera's pitch:
    // 720 / 2 = 360 and 1280 / 2 = 640. The z of the result is the distance of 4 in world units,
    // which ScreenToWorldPoint needs to find the same point again.
    const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 4.0f;
    const glm::vec3 screen = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 360.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 640.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 4.0f, 1e-4f);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, ahead), 0.0f, 1e-3f);
    // 0.25 * 1280 = 320. Viewport and screen heights run the same way, since a flip would give
    // 960.
    EXPECT_NEAR(camera.ViewportToScreenPoint({0.5f, 0.25f, 0.0f}).y, 320.0f, 1e-3f);
}

TEST_F(RenderComponents, LightShinesAlongItsNodeForward) {
    AddCamera({0.0f, 0.0f, -10.0f});
    GameObject& sun = scene().CreateGameObject("Sun");
    sun.transform().rotation_set(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    sun.AddComponent<Engine::Light>().intensity_set(0.5f);
    const Engine::RenderFrame frame = SceneRenderer::Collect(scene());
    EXPECT_NEAR(frame.lighting.direction.y, -1.0f, 1e-5f);  // pitched down 90 degrees: straight down
    EXPECT_EQ(frame.lighting.intensity, 0.5f);
}

TEST_F(RenderComponents, InstantiatedRendererSharesMeshAndMaterial) {
    MeshRenderer& original = AddBall();
    GameObject& copy = scene().Instantiate(original.gameObject());
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // Compares the pointers, so a copy that duplicated the mesh or material would fail even with
    // equal contents.
    EXPECT_EQ(copied->mesh(), original.mesh());
    EXPECT_EQ(copied->material(), original.material());
}

TEST_F(RenderComponents, SpriteSizeFollowsPixelsPerUnitAndScale) {
    auto& renderer = scene().CreateGameObject("Back").AddComponent<Engine::SpriteRenderer>();
    // Without a sprite the size is zero, not an error.
    EXPECT_EQ(renderer.worldSize(), glm::vec3(0.0f));
    renderer.sprite_set(Engine::Sprite::Create(std::make_shared<Engine::Texture>(Engine::Image(200, 50)), 100.0f));
    renderer.transform().localScale_set({3.0f, 2.0f, 1.0f});
    // Width is 200 / 100 * 3 = 6 and height is 50 / 100 * 2 = 1; a sprite has no depth.
    EXPECT_EQ(renderer.worldSize(), glm::vec3(6.0f, 1.0f, 0.0f));
    EXPECT_THROW(Engine::Sprite(nullptr), std::invalid_argument);
}

// [SECTION] Trails

class Trails : public RenderComponents {
protected:
    // The initialiser can use the scene because the base fixture is fully constructed before this
    // member.
    Engine::TrailRenderer& trail = scene().CreateGameObject("Ball").AddComponent<Engine::TrailRenderer>();
    // The move comes before the step, so the update sees the new position. Each call passes 0.1 s,
    // which the ages in the tests below are counted in.
    void MoveAndStep(const glm::vec3& to) {
        trail.transform().position_set(to);
        Step(0.1f);
    }
};

TEST_F(Trails, LaysPointsAsTheObjectMovesAndForgetsOldOnes) {
    trail.time_set(0.35f);
    trail.minVertexDistance_set(0.5f);
    MoveAndStep({0.0f, 0.0f, 0.0f});
    MoveAndStep({0.0f, 0.1f, 0.0f});  // too close for a new point
    EXPECT_EQ(trail.positionCount(), 1);
    MoveAndStep({0.0f, 1.0f, 0.0f});
    MoveAndStep({0.0f, 2.0f, 0.0f});
    // Points lie at y = 0, 1 and 2. The oldest is about 0.3 s old, still inside the 0.35 s limit.
    EXPECT_EQ(trail.positionCount(), 3);
    // Four steps without movement add no points and take 0.4 s, so even the newest point passes
    // the limit.
    for (int i = 0; i < 4; ++i) {
        MoveAndStep({0.0f, 2.0f, 0.0f});
    }
    EXPECT_EQ(trail.positionCount(), 0) << "every point is older than the trail's time";
}

TEST_F(Trails, DrawsAStripThatNarrowsTowardTheTail) {
    AddCamera({0.0f, 0.0f, -10.0f});
    trail.startWidth_set(1.0f);
    trail.endWidth_set(0.0f);
    trail.time_set(1.0f);
    for (int i = 0; i <= 5; ++i) {
        MoveAndStep({static_cast<float>(i), 0.0f, 0.0f});
    }
    const Engine::RenderFrame frame = SceneRenderer::Collect(scene());
    ASSERT_EQ(frame.items.size(), 1u);
    const auto& vertices = frame.items[0].mesh->vertices();
    ASSERT_GE(vertices.size(), 4u);
    // Vertices come in pairs across the strip, oldest first, so the distance within the first pair
    // is the tail's width and within the last pair the head's. The head has the start width of 1.
    const float tail = glm::distance(vertices[0].position, vertices[1].position);
    const float head = glm::distance(vertices[vertices.size() - 2].position, vertices.back().position);
    EXPECT_LT(tail, head);
    EXPECT_NEAR(head, 1.0f, 1e-3f);
    EXPECT_LT(vertices[0].color.a, vertices.back().color.a) << "the tail fades";
}

TEST_F(Trails, CopyStartsEmptyAndClearForgets) {
    MoveAndStep({0.0f, 0.0f, 0.0f});
    MoveAndStep({0.0f, 1.0f, 0.0f});
    // The copy is taken while the original has points, so a zero count shows that they are not
    // carried over.
    Engine::TrailRenderer copy(trail);
    EXPECT_EQ(copy.positionCount(), 0);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_THROW(trail.time_set(-1.0f), std::invalid_argument);
}

// [SECTION] Particles

class Particles : public RenderComponents {
protected:
    // Activating the object is what starts the effect, so a burst at time 0 has already come out
    // when this returns. With the object active from the start, it would play before it had these
    // settings.
    ParticleSystem& Add(const Engine::ParticleSettings& settings) {
        GameObject& object = scene().CreateGameObject("Effect");
        object.SetActive(false);  // settings first, then the play on creation
        auto& system = object.AddComponent<ParticleSystem>();
        system.settings() = settings;
        object.SetActive(true);
        return system;
    }
};

TEST_F(Particles, BurstAtTheStartComesOutOnCreation) {
    Engine::ParticleSettings settings;
    settings.bursts = {{0.0f, 12}, {0.5f, 3}};
    ParticleSystem& system = Add(settings);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 12);
    RunFrames(30, 0.02f);  // 0.6 s: past the second burst
    // The second burst is at most about 0.1 s old here. The test asks for at least 3 because the
    // first 12 may or may not have died by then.
    EXPECT_GE(system.particleCount(), 3);
}

TEST_F(Particles, RateEmitsOverTheDurationThenTheEffectDiesOut) {
    Engine::ParticleSettings settings;
    settings.duration = 1.0f;
    settings.rateOverTime = 50.0f;
    settings.startLifetime = {10.0f, 10.0f};
    ParticleSystem& system = Add(settings);
    // 50 frames of 0.02 s make the full 1 s cycle, and 50 per second gives 50 particles. The
    // tolerance of one allows for rounding in the summed time.
    RunFrames(50, 0.02f);
    EXPECT_NEAR(system.particleCount(), 50, 1);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive()) << "particles remain after the cycle";
    // One more second brings the total to 2 s, well within the 10 s lifetime, so the count can
    // change only through further emission.
    RunFrames(5, 0.2f);
    EXPECT_EQ(system.particleCount(), 50) << "no emission after the cycle";

    settings.startLifetime = {0.2f, 0.3f};
    ParticleSystem& shortLived = Add(settings);
    // 70 frames make 1.4 s, past the last possible death at 1.0 + 0.3 s.
    RunFrames(70, 0.02f);
    EXPECT_FALSE(shortLived.IsAlive());
}

TEST_F(Particles, LoopingEffectKeepsEmittingUntilStopped) {
    Engine::ParticleSettings settings;
    settings.duration = 0.5f;
    settings.looping = true;
    settings.bursts = {{0.0f, 5}};
    settings.startLifetime = {0.45f, 0.45f};
    ParticleSystem& system = Add(settings);
    // After 1.2 s the cycle has restarted at 0.5 and 1.0 s. Particles from the first burst died at
    // 0.45 s, so any still present prove that the burst repeats.
    RunFrames(60, 0.02f);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_GT(system.particleCount(), 0);
    system.Stop();
    // 25 frames make 0.5 s, longer than the 0.45 s lifetime, so the effect must be empty even if
    // the last particle was born just before the stop.
    RunFrames(25, 0.02f);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, GravityPullsAndSpeedAndConeShapeTheFlight) {
    Engine::ParticleSettings settings;
    settings.bursts = {{0.0f, 40}};
    settings.startSpeed = {5.0f, 5.0f};
    settings.shape = Engine::ParticleShape::Cone;
    settings.coneAngle = 10.0f;
    settings.gravityModifier = 1.0f;
    settings.startLifetime = {5.0f, 5.0f};
    ParticleSystem& system = Add(settings);
    for (const auto& particle : system.particles()) {
        EXPECT_NEAR(glm::length(particle.velocity), 5.0f, 1e-4f);
        // A direction within 10 degrees of straight up keeps at least 5 * cos(10°), about 4.92, of
        // the speed on the y axis.
        EXPECT_GT(particle.velocity.y, 5.0f * std::cos(glm::radians(10.0f)) - 1e-4f);
    }
    system.Simulate(1.0f);
    for (const auto& particle : system.particles()) {
        // No particle starts with more than 5 upward, so after one second of full gravity none can
        // be above 5 - kGravity. The 0.01 covers rounding.
        EXPECT_LT(particle.velocity.y, 5.0f - Engine::ParticleSystem::kGravity + 0.01f);
    }
}

TEST_F(Particles, ColourFadesOverLife) {
    AddCamera({0.0f, 0.0f, -10.0f});
    Engine::ParticleSettings settings;
    settings.bursts = {{0.0f, 1}};
    settings.startLifetime = {1.0f, 1.0f};
    settings.startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
    settings.colorAtBirth = Color::White();
    settings.colorAtDeath = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ParticleSystem& system = Add(settings);
    // At 0.75 of a 1 s life, alpha has gone from 1 to 1 - 0.75 = 0.25. Green stays at 0.5 because
    // the start colour is multiplied by the colour over life, which is white in that channel
    // throughout.
    system.Simulate(0.75f);
    const Engine::RenderFrame frame = SceneRenderer::Collect(scene());
    ASSERT_EQ(frame.items.size(), 1u);
    const glm::vec4 color = frame.items[0].mesh->vertices()[0].color;
    EXPECT_NEAR(color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(color.a, 0.25f, 1e-5f);
}

TEST_F(Particles, DrawnAsSoftDotsByDefault) {
    ParticleSystem& system = Add({});
    const auto& texture = system.material()->texture();
    ASSERT_TRUE(texture);
    const Engine::Image& dot = texture->image();
    EXPECT_EQ(dot.pixel(0, 0)[3], 0) << "corners are clear";
    EXPECT_EQ(dot.pixel(dot.width() / 2, dot.height() / 2)[3], 255) << "the middle is solid";
    // The clear corners show as clear only when the material blends, so the flag matters as much
    // as the texture.
    EXPECT_TRUE(system.material()->transparent());
}

TEST_F(Particles, CopyKeepsTheSettingsAndStartsOnCreation) {
    Engine::ParticleSettings settings;
    settings.bursts = {{0.0f, 4}};
    settings.duration = 2.5f;
    ParticleSystem& system = Add(settings);
    GameObject& copy = scene().Instantiate(system.gameObject());
    auto* copied = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->settings().duration, 2.5f);
    // The copy was created active, so it played on creation like its original.
    EXPECT_EQ(copied->particleCount(), 4);
}

}  // namespace
