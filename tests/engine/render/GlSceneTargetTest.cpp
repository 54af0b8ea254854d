// The scene drawn into the renderer's own multisampled framebuffer, and the 2-D layers over it.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/GlSceneTarget.h"
#include "engine/render/Meshes.h"
#include "engine/ui/DrawList2D.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/LogRecorder.h"

namespace {

using Engine::AntiAliasing;
using Engine::Color;
using Engine::DrawItem;
using Engine::GlRenderer;
using Engine::Image;
using Engine::Material;
using Engine::RenderFrame;

// A white square turned 20 degrees, so its edges cross pixels slantwise, on black.
struct SlantedSquare {
    std::shared_ptr<Engine::Mesh> quad = Engine::Meshes::Quad(2.0f, 2.0f);
    Material white{Color(1.0f, 1.0f, 1.0f), Engine::Shading::Unlit};
    RenderFrame frame;

    explicit SlantedSquare(int size) {
        frame.camera.position = {0.0f, 0.0f, -5.0f};
        frame.camera.fieldOfView = 40.0f;
        frame.camera.pixelWidth = size;
        frame.camera.pixelHeight = size;
        frame.background = Engine::Background::Solid(Color(0.0f, 0.0f, 0.0f));
        white.doubleSided_set(true);
        frame.items.push_back(
            DrawItem{quad.get(), &white, glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(0, 0, 1))});
    }
};

// Pixels partly covered by the square: neither the background nor the square.
int PartlyCovered(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int red = image.pixel(x, y)[0];
            count += red > 8 && red < 247 ? 1 : 0;
        }
    }
    return count;
}

// Middle of the square's white pixels, in pixels from the top left.
glm::vec2 Middle(const Image& image) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y)[0] > 128) {
                sum += glm::vec2(x, y);
                ++count;
            }
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : glm::vec2(-1.0f);
}

constexpr int kSize = Testing::OffscreenContext::kSize;

TEST(GlSceneTarget, SamplesSmoothTheSceneEdgesAndOneSampleLeavesThemHard) {
    REQUIRE_GL(gl);
    SlantedSquare square(kSize);
    GlRenderer hard(AntiAliasing::Parse("off"));
    EXPECT_EQ(hard.sceneSamples(), 1);
    hard.Render(square.frame);
    const Image one = hard.ReadPixels();
    EXPECT_EQ(PartlyCovered(one), 0);

    GlRenderer smooth(AntiAliasing::Parse("4x"));
    EXPECT_EQ(smooth.sceneSamples(), 4);
    smooth.Render(square.frame);
    const Image four = smooth.ReadPixels();
    // Four edges of about 50 pixels each cross as many pixels partly.
    EXPECT_GT(PartlyCovered(four), 120);
    EXPECT_NEAR(Middle(four).x, Middle(one).x, 0.5f);
    EXPECT_NEAR(Middle(four).y, Middle(one).y, 0.5f);
}

TEST(GlSceneTarget, TheLayersGoOverTheResolvedSceneWithOneSample) {
    REQUIRE_GL(gl);
    SlantedSquare square(kSize);
    Engine::DrawList2D layer;
    // One pixel wide and green over the white square and the black: drawn after the resolve,
    // its edges stay hard and its colour whole.
    layer.AddRect(nullptr, {47.0f, 5.0f}, {48.0f, 90.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                  Engine::DrawList2D::PackColor({0.0f, 1.0f, 0.0f, 1.0f}));
    square.frame.overlays.push_back(&layer);
    GlRenderer renderer(AntiAliasing::Parse("4x"));
    renderer.Render(square.frame);
    const Image image = renderer.ReadPixels();
    for (int y = 5; y < 90; y += 7) {
        EXPECT_EQ(image.pixel(47, y)[0], 0) << y;
        EXPECT_EQ(image.pixel(47, y)[1], 255) << y;
    }
    EXPECT_EQ(image.pixel(46, 48)[0], 255);  // the square beside it
    EXPECT_EQ(image.pixel(46, 48)[1], 255);
}

TEST(GlSceneTarget, FollowsTheWindowWhenItsSizeChanges) {
    REQUIRE_GL(gl);
    GlRenderer renderer(AntiAliasing::Parse("4x"));
    for (const int size : {kSize, kSize / 2, kSize}) {
        SlantedSquare square(size);
        square.frame.background = Engine::Background::Solid(Color(0.0f, 0.0f, 1.0f));
        renderer.Render(square.frame);
        const Image image = renderer.ReadPixels();
        ASSERT_EQ(image.width(), size);
        // The background reaches every corner, and the square sits in the middle.
        for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(size - 1, 0), glm::ivec2(0, size - 1),
                                        glm::ivec2(size - 1, size - 1)}) {
            EXPECT_GT(image.pixel(corner.x, corner.y)[2], 240) << size;
        }
        EXPECT_NEAR(Middle(image).x, (size - 1) / 2.0f, 1.0f) << size;
    }
}

TEST(GlSceneTarget, SamplesTheDriverRefusesFallBackToOneWithAWarningAndTheFrameStillDraws) {
    REQUIRE_GL(gl);
    Testing::LogRecorder log;
    Engine::GlSceneTarget target(1024);
    target.Begin(kSize, kSize);
    target.Resolve();
    EXPECT_EQ(target.samples(), 1);
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1u);
    const std::string said = log.Lines().front().message;
    EXPECT_NE(said.find("with 1024 samples"), std::string::npos) << said;
    // The next frame is drawn as if nothing had happened.
    SlantedSquare square(kSize);
    square.frame.background = Engine::Background::Solid(Color(0.0f, 0.0f, 1.0f));
    gl->renderer->Render(square.frame);
    const Image image = gl->renderer->ReadPixels();
    EXPECT_GT(image.pixel(0, 0)[2], 240);
    EXPECT_GT(image.pixel(kSize / 2, kSize / 2)[0], 240);
}

}  // namespace
