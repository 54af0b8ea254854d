// Particles with a material of their own, drawn offscreen: they stay visible and round.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SoftDot.h"
#include "engine/window/WindowHost.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Image;

// One big particle at the origin, still, seen from 3 units away on black.
std::string Effect(const std::string& material) {
    // The material text is spliced in as raw JSON, so callers pass either an object or an asset
    // name that brings its own quotes. Zero speed and zero radius keep the particle at the origin,
    // and its 5 second lifetime outlasts the single step that is drawn.
    return R"({"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
        "looping": false, "duration": 5, "startLifetime": 5, "startSpeed": 0, "startSize": 1.5, "shapeRadius": 0,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}], "material": )" + material + "}}]}";
}

class ParticleMaterialOffscreen : public Testing::EngineFixture {
protected:
    ParticleMaterialOffscreen() {
        assets_.Write("Materials/Spark.json", R"({"color": [1, 1, 1], "shading": "Unlit", "blend": "Additive",
                                                   "texture": "Textures/SoftDot"})");
        // SavePng throws when the folder does not exist, so it has to be made first.
        std::filesystem::create_directories(assets_.path() / "Textures");
        Engine::SoftDotImage(64).SavePng(assets_.path() / "Textures/SoftDot.png");  // as tools/soft_dot ships it
        Engine::Template::RegisterLoader(store_);
        Engine::RegisterRenderAssets(store_);
    }

    // Builds a camera and the effect in the scene, runs one step and returns the picture drawn in
    // it. The prefab file is written before the store loads it, and the capture is requested
    // before the step so that this step's frame is the one kept.
    Image Draw(Testing::OffscreenContext& gl, const std::string& material) {
        auto& object = scene().CreateGameObject("Camera");
        object.tag_set(Engine::Camera::kMainCameraTag);
        object.transform().position_set({0.0f, 0.0f, -3.0f});
        object.transform().LookAt({0.0f, 0.0f, 0.0f});
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.background_set(Engine::Background::Solid(Color::Black()));
        assets_.Write("Prefabs/Sparks.json", Effect(material));
        scene().Instantiate(*store_.Load<Engine::Template>("Prefabs/Sparks"));
        Engine::Input input;
        Engine::WindowHost host(runtime(), *gl.window, input, *gl.renderer);
        host.CaptureNextFrame();
        Step();
        return host.capturedFrame();
    }

    // Counts pixels whose red value is above half. Red alone is enough because the particles are
    // white on black.
    static int Bright(const Image& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y)[0] > 128 ? 1 : 0;
            }
        }
        return count;
    }

    // Must stay declared before the store, whose initialiser reads this folder's path.
    Testing::AssetFolder assets_;
    Engine::AssetStore store_{assets_.path()};
};

TEST_F(ParticleMaterialOffscreen, AnInlineMaterialKeepsTheParticlesVisible) {
    REQUIRE_GL(gl);
    const Image image = Draw(*gl, R"({"color": [1, 1, 1], "shading": "Unlit"})");
    // The quad is about 42 pixels on a side, some 1764 in all, so 100 is a loose floor that still
    // catches a particle that is culled or black.
    EXPECT_GT(Bright(image), 100);
    EXPECT_TRUE(scene().FindObjectOfType<Engine::ParticleSystem>()->material()->doubleSided());  // the default
}

TEST_F(ParticleMaterialOffscreen, AMaterialAssetWithTheSoftDotDrawsRoundParticles) {
    REQUIRE_GL(gl);
    const Image image = Draw(*gl, R"("Materials/Spark")");
    const int centre = image.width() / 2;
    EXPECT_GT(image.pixel(centre, centre)[0], 200);
    EXPECT_GT(Bright(image), 100);
    // The quad's corners stay dark: a soft dot, not a square.
    const int corner = 16;  // pixels: inside the 21-pixel half quad, outside its inscribed circle
    // On the diagonal the distance is 16 * 1.414, about 22.6 pixels, which is past the circle's
    // radius of 21, while 16 along each axis is still inside the square.
    for (int dx : {-1, 1}) {
        for (int dy : {-1, 1}) {
            EXPECT_LT(image.pixel(centre + dx * corner, centre + dy * corner)[0], 40) << dx << "," << dy;
        }
    }
}

}  // namespace
