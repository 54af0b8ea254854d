#include "engine/backends/gl/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/Meshes.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Color;
using Engine::DrawItem;
using Engine::Image;
using Engine::Material;
using Engine::RenderFrame;

constexpr int kSize = Testing::OffscreenContext::kSize;

// A frame with a camera at (0, 0, -5) looking along +Z at the origin.
RenderFrame FrontView() {
    // At the origin, 5 units away, this view reaches 5 * tan(20 degrees) = 1.82 units from the
    // centre in each direction; what a test places there has to fit within that.
    RenderFrame frame;
    frame.camera.position = {0.0f, 0.0f, -5.0f};
    frame.camera.fieldOfView = 40.0f;
    frame.camera.pixelWidth = kSize;
    frame.camera.pixelHeight = kSize;
    frame.background = Engine::Background::Solid(Color(0.0f, 0.0f, 0.0f));
    return frame;
}

// The pixels are read straight after the render, as they are those of the last frame drawn.
Image Draw(Testing::OffscreenContext& gl, const RenderFrame& frame) {
    gl.renderer->Render(frame);
    return gl.renderer->ReadPixels();
}

// Pixel under a world point, through the frame's camera.
Image::Pixel PixelAt(const Image& image, const RenderFrame& frame, const glm::vec3& world) {
    const glm::vec3 screen = frame.camera.WorldToScreenPoint(world);
    // Screen y counts from the bottom and image rows from the top, so y = 0 is row height - 1. The
    // point has to lie inside the view, as nothing is clamped here.
    return image.pixel(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
}

// The sum of three channels, from 0 to 765; the tests write their bounds as 3 * a mean channel
// value.
int Brightness(const Image::Pixel& p) { return p[0] + p[1] + p[2]; }

// The small tolerance takes up the rounding to 8 bits.
void ExpectNear(const Image::Pixel& actual, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(actual[0], r, tolerance);
    EXPECT_NEAR(actual[1], g, tolerance);
    EXPECT_NEAR(actual[2], b, tolerance);
}

TEST(GlRenderer, FillsTheScreenWithTheBackgroundColour) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    frame.background = Engine::Background::Solid(Color(0.2f, 0.4f, 0.6f));
    const Image image = Draw(*gl, frame);
    ASSERT_EQ(image.width(), kSize);
    ASSERT_EQ(image.height(), kSize);
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, kSize - 1}, {kSize / 2, kSize / 3}}) {
        // 0.2, 0.4 and 0.6 times 255: colours reach the picture without any gamma conversion.
        ExpectNear(image.pixel(x, y), 51, 102, 153);
    }
}

TEST(GlRenderer, GradientRunsFromBottomToTop) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    // The first colour is the one at the top, the second the one at the bottom.
    frame.background = {Color(1.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 1.0f)};
    const Image image = Draw(*gl, frame);
    const auto top = image.pixel(kSize / 2, 0);
    const auto bottom = image.pixel(kSize / 2, kSize - 1);
    // Not exactly 255 and 0, because the middle of the outermost row lies a little inside the
    // gradient.
    EXPECT_GT(top[0], 240);
    EXPECT_LT(top[2], 15);
    EXPECT_GT(bottom[2], 240);
    EXPECT_LT(bottom[0], 15);
}

TEST(GlRenderer, LitSphereIsBrighterOnTheSideFacingTheLight) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    frame.lighting.direction = {1.0f, 0.0f, 0.0f};  // light travels toward +X: the -X side is lit
    frame.lighting.ambient = Color(0.1f, 0.1f, 0.1f);
    frame.lighting.intensity = 1.0f;
    frame.lighting.color = Color::White();
    auto sphere = Engine::Meshes::Sphere(1.0f, 32, 24);
    Material white(Color::White(), Engine::Shading::Lit);
    frame.items.push_back(DrawItem{sphere.get(), &white, glm::mat4(1.0f)});
    const Image image = Draw(*gl, frame);

    // The points nearest the camera half way out to the left and right rims.
    const auto lit = PixelAt(image, frame, {-0.7f, 0.0f, -0.7f});
    const auto dark = PixelAt(image, frame, {0.7f, 0.0f, -0.7f});
    // The lit point's normal is 45 degrees from the light, a cosine of 0.71. The dark point faces
    // away and has the ambient light alone, 0.1 * 255 or about 26 a channel, which is under 40 but
    // not black.
    EXPECT_GT(Brightness(lit), 3 * 150);
    EXPECT_LT(Brightness(dark), 3 * 40);
    EXPECT_GT(Brightness(dark), 0) << "the ambient light reaches the dark side";
    // 1.6 is beyond the sphere's radius of 1 but still inside the 1.82 that the view shows.
    ExpectNear(PixelAt(image, frame, {0.0f, 1.6f, 0.0f}), 0, 0, 0);  // outside the sphere
}

TEST(GlRenderer, RingSegmentShowsItsColourWhereItStands) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    // Looking straight down from above the ring's axis.
    frame.camera.position = {0.0f, 8.0f, 0.0f};
    // Turns the forward axis from +Z to -Y; +Z is then up on the screen.
    frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    auto segment = Engine::Meshes::RingSegment({.innerRadius = 1.0f, .outerRadius = 2.0f, .startAngle = 0.0f,
                                                .spanAngle = 90.0f, .thickness = 0.4f});
    Material red(Color(1.0f, 0.0f, 0.0f), Engine::Shading::Unlit);
    frame.items.push_back(DrawItem{segment.get(), &red, glm::mat4(1.0f)});
    const Image image = Draw(*gl, frame);

    // 1.5 is the middle of the band between radius 1 and 2. At 45 degrees, half way through the
    // span, each coordinate is 1.5 * 0.707 = 1.06; the checks flip their signs to visit other
    // quarters.
    const float r = 1.5f;
    const float d = r * std::sqrt(0.5f);
    ExpectNear(PixelAt(image, frame, {d, 0.2f, -d}), 255, 0, 0);       // inside the 0..90 degree span
    ExpectNear(PixelAt(image, frame, {-d, 0.2f, d}), 0, 0, 0);         // the opposite quarter
    ExpectNear(PixelAt(image, frame, {d, 0.2f, d}), 0, 0, 0);          // the quarter before it
    ExpectNear(PixelAt(image, frame, {0.0f, 0.2f, 0.0f}), 0, 0, 0);    // the hole in the middle
    // Same direction as the first check but at radius 2.6, outside the outer edge of 2.
    ExpectNear(PixelAt(image, frame, {2.6f * std::sqrt(0.5f), 0.2f, -2.6f * std::sqrt(0.5f)}), 0, 0, 0);
}

TEST(GlRenderer, NearerSurfaceHidesFartherOneWhateverTheOrder) {
    REQUIRE_GL(gl);
    auto box = Engine::Meshes::Box();
    Material red(Color(1.0f, 0.0f, 0.0f), Engine::Shading::Unlit);
    Material green(Color(0.0f, 1.0f, 0.0f), Engine::Shading::Unlit);
    const glm::mat4 near = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::mat4 far = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    for (const bool nearFirst : {true, false}) {
        RenderFrame frame = FrontView();
        DrawItem a{box.get(), &red, near};
        DrawItem b{box.get(), &green, far};
        // Both orders are drawn, so the picture cannot come out right just because the nearer box
        // was drawn last.
        frame.items = nearFirst ? std::vector{a, b} : std::vector{b, a};
        ExpectNear(PixelAt(Draw(*gl, frame), frame, {0.0f, 0.0f, 0.0f}), 255, 0, 0);
    }
}

TEST(GlRenderer, BackFacesAreCulledUnlessTheMaterialIsDoubleSided) {
    REQUIRE_GL(gl);
    auto quad = Engine::Meshes::Quad(2.0f, 2.0f);  // faces -Z, toward the front camera
    struct Case {
        const char* name;
        glm::vec3 cameraPosition;
        float cameraYaw;
        bool doubleSided;
        bool visible;
    };
    // The last two rows see the quad from the same place behind it, turned half round to look back
    // at the origin, and differ only in doubleSided. So that setting alone decides whether it
    // shows.
    const Case cases[] = {
        {"front", {0.0f, 0.0f, -5.0f}, 0.0f, false, true},
        {"behind", {0.0f, 0.0f, 5.0f}, 180.0f, false, false},
        {"behind, double-sided", {0.0f, 0.0f, 5.0f}, 180.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = FrontView();
        frame.camera.position = c.cameraPosition;
        frame.camera.rotation = glm::angleAxis(glm::radians(c.cameraYaw), glm::vec3(0.0f, 1.0f, 0.0f));
        Material white(Color::White(), Engine::Shading::Unlit);
        white.doubleSided_set(c.doubleSided);
        frame.items.push_back(DrawItem{quad.get(), &white, glm::mat4(1.0f)});
        const auto centre = PixelAt(Draw(*gl, frame), frame, {0.0f, 0.0f, 0.0f});
        // The unlit quad is white and the background black, so the centre is near 765 or 0, with
        // nothing close to the bound.
        EXPECT_EQ(Brightness(centre) > 3 * 250, c.visible);
    }
}

TEST(GlRenderer, FadedMaterialBlendsOverWhatLiesBehind) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    frame.background = Engine::Background::Solid(Color(0.0f, 0.0f, 1.0f));
    auto quad = Engine::Meshes::Quad(2.0f, 2.0f);
    Material fading(Color(1.0f, 0.0f, 0.0f, 0.5f), Engine::Shading::Unlit);
    // The blend below depends on it: an alpha under 1 has to mark the material as transparent.
    ASSERT_TRUE(fading.transparent());
    frame.items.push_back(DrawItem{quad.get(), &fading, glm::mat4(1.0f)});
    // Half of red over blue: 0.5 * 255 = 127.5 in each of the two channels, rounded either way.
    ExpectNear(PixelAt(Draw(*gl, frame), frame, {0.0f, 0.0f, 0.0f}), 128, 0, 127, 3);
}

TEST(GlRenderer, TransparentSurfacesBlendFarToNearWhateverTheOrderGiven) {
    REQUIRE_GL(gl);
    auto quad = Engine::Meshes::Quad(2.0f, 2.0f);
    Material red(Color(1.0f, 0.0f, 0.0f, 0.5f), Engine::Shading::Unlit);
    Material green(Color(0.0f, 1.0f, 0.0f, 0.5f), Engine::Shading::Unlit);
    RenderFrame frame = FrontView();
    const glm::mat4 nearer = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    // The nearer green quad is listed first, which is the wrong order to draw in. Red over black
    // gives 128, then green over that gives red 128 * 0.5 = 64 and green 128; drawn as listed, the
    // two would be swapped.
    frame.items = {DrawItem{quad.get(), &green, nearer}, DrawItem{quad.get(), &red, glm::mat4(1.0f)}};
    // Red over black, then green over that.
    ExpectNear(PixelAt(Draw(*gl, frame), frame, {0.0f, 0.0f, 0.0f}), 64, 128, 0, 3);
}

// Both ways of drawing a batch: base-instance draws, and re-pointed attributes (WebGL 2's only way).
class GlRendererBatches : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(DrawPaths, GlRendererBatches, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "BaseInstance" : "RepointedAttributes"; });

TEST_P(GlRendererBatches, ItemsSharingAMeshKeepTheirOwnPlacementColourAndLight) {
    REQUIRE_GL(gl);
    gl->renderer->baseInstanceDraws_set(GetParam());
    // One mesh drawn four times (one batch): each keeps its colour, place and facing.
    auto quad = Engine::Meshes::Quad(0.8f, 0.8f);
    Material red(Color(1.0f, 0.0f, 0.0f), Engine::Shading::Unlit);
    Material green(Color(0.0f, 1.0f, 0.0f), Engine::Shading::Unlit);
    Material lit(Color(1.0f, 1.0f, 1.0f), Engine::Shading::Lit);
    RenderFrame frame = FrontView();
    frame.lighting.direction = {0.0f, 0.0f, 1.0f};  // straight along the view
    frame.lighting.ambient = Color(0.0f, 0.0f, 0.0f);
    frame.lighting.intensity = 1.0f;
    frame.lighting.color = Color::White();
    const auto at = [](float x, float degrees) {
        return glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f)), glm::radians(degrees),
                           glm::vec3(0.0f, 1.0f, 0.0f));
    };
    frame.items = {DrawItem{quad.get(), &red, at(-1.5f, 0.0f)}, DrawItem{quad.get(), &green, at(-0.5f, 0.0f)},
                   DrawItem{quad.get(), &lit, at(0.5f, 0.0f)}, DrawItem{quad.get(), &lit, at(1.5f, 60.0f)}};
    const Image image = Draw(*gl, frame);
    ExpectNear(PixelAt(image, frame, {-1.5f, 0.0f, 0.0f}), 255, 0, 0);
    ExpectNear(PixelAt(image, frame, {-0.5f, 0.0f, 0.0f}), 0, 255, 0);
    const int facing = Brightness(PixelAt(image, frame, {0.5f, 0.0f, 0.0f}));
    const int turned = Brightness(PixelAt(image, frame, {1.5f, 0.0f, 0.0f}));
    EXPECT_GT(facing, 3 * 240);
    EXPECT_NEAR(turned, facing / 2, 30) << "turned 60 degrees from the light: half as bright";
}

TEST(GlRenderer, FadingSolidsStayBehindNearerOnesWhereTheirMiddlesSortTheOtherWay) {
    REQUIRE_GL(gl);
    // A long red bar runs from near the camera, on the left, to behind a small blue box: its
    // middle is nearer than the box's, yet where they overlap on screen the box is in front.
    auto box = Engine::Meshes::Box(glm::vec3(0.6f));
    auto bar = Engine::Meshes::Box({5.0f, 0.4f, 0.4f});
    Material blue(Color(0.0f, 0.0f, 1.0f, 0.5f), Engine::Shading::Unlit);
    Material red(Color(1.0f, 0.0f, 0.0f, 0.5f), Engine::Shading::Unlit);
    glm::mat4 barModel = glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, 0.0f, -1.0f));
    // The bar's long axis becomes (0.5, 0, 0.87), so it runs from (-2.25, 0, -3.17) to (0.25, 0,
    // 1.17) and crosses x = 0 at z = 0.73, behind the box that ends at 0.3. Yet its middle is 4.1
    // from the camera and the box's 5, so sorting by middles alone would draw the bar last.
    barModel = glm::rotate(barModel, glm::radians(-60.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    RenderFrame frame = FrontView();
    frame.items = {DrawItem{bar.get(), &red, barModel}, DrawItem{box.get(), &blue, glm::mat4(1.0f)}};
    // The middle of the box's front face; the line of sight through it also meets the bar.
    const Image::Pixel p = PixelAt(Draw(*gl, frame), frame, {0.0f, 0.0f, -0.3f});
    EXPECT_GT(p[2], 110) << "the box shows";
    // With the box drawn last, blue is about 128 and red 64, and 64 is below 128 / 2 + 10. With
    // the bar drawn last the two would be swapped.
    EXPECT_LT(p[0], p[2] / 2 + 10) << "the bar behind was drawn over the nearer box";
}

TEST(GlRenderer, ScreenshotRoundTripsThroughPng) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    frame.background = {Color(1.0f, 1.0f, 0.0f), Color(0.0f, 0.5f, 1.0f)};
    const Image drawn = Draw(*gl, frame);
    const Testing::TempDir dir;
    const auto path = dir.path() / "screenshot.png";
    drawn.SavePng(path);
    const Image loaded = Image::Load(path);
    EXPECT_EQ(loaded.width(), drawn.width());
    EXPECT_EQ(loaded.height(), drawn.height());
    // PNG loses nothing, so the bytes have to match exactly.
    EXPECT_EQ(loaded.bytes(), drawn.bytes());
}

}  // namespace

namespace {

// [SECTION] Screen-space layers

TEST(GlRendererOverlay, DrawsRectanglesFromTheTopLeftOverTheScene) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    Engine::DrawList2D list;
    // The two points are opposite corners, not a corner and a size: the rectangle covers rows 20
    // to 30. Taken as a size, the 30 would reach row 50 and cover the check at row 35. Without a
    // texture the colour is used as it is.
    list.AddRect(nullptr, {10.0f, 20.0f}, {40.0f, 30.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                 Engine::DrawList2D::PackColor({1.0f, 0.0f, 0.0f, 1.0f}));
    frame.overlays.push_back(&list);
    const Image image = Draw(*gl, frame);
    ExpectNear(image.pixel(25, 25), 255, 0, 0);
    ExpectNear(image.pixel(25, 35), 0, 0, 0);  // below it
    ExpectNear(image.pixel(5, 25), 0, 0, 0);   // left of it
}

TEST(GlRendererOverlay, SamplesPicturesFromTheTopAndHonoursTheClip) {
    REQUIRE_GL(gl);
    RenderFrame frame = FrontView();
    Engine::UiTexture texture(1, 2);
    // Four bytes a pixel, red, green, blue and alpha, with the top row first.
    texture.pixels() = {0, 255, 0, 255, 0, 0, 255, 255};  // top row green, bottom row blue
    Engine::DrawList2D list;
    // Set before AddRect, as it applies to what is added afterwards. It keeps the left half of the
    // screen.
    list.clipRect_set({0.0f, 0.0f, static_cast<float>(kSize) / 2.0f, static_cast<float>(kSize)});
    list.AddRect(&texture, {0.0f, 0.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}, {0.0f, 0.0f},
                 {1.0f, 1.0f}, 0xFFFFFFFF);
    frame.overlays.push_back(&list);
    const Image image = Draw(*gl, frame);
    // Near the top and bottom edges, far from the middle where the two rows of the texture could
    // blend.
    ExpectNear(image.pixel(10, 5), 0, 255, 0);
    ExpectNear(image.pixel(10, kSize - 5), 0, 0, 255);
    ExpectNear(image.pixel(kSize - 10, 5), 0, 0, 0);  // outside the clip rectangle
}

TEST(GlRendererOverlay, FadingOutlinedTextFadesWhole) {
    REQUIRE_GL(gl);
    // White text with a black outline at 30% over blue: faded whole, no pixel loses more
    // than 30% of the blue; an outline left opaque (or stacked copies showing through the
    // fill) paints it dark.
    RenderFrame frame = FrontView();
    frame.background = Engine::Background::Solid(Color(0.0f, 0.0f, 1.0f));
    Engine::DrawList2D list;
    Engine::TextStyle2D style;
    style.fontSize = 80;
    style.outlineWidth = 4.0f;
    style.color = {1.0f, 1.0f, 1.0f, 0.3f};
    Engine::TextDrawer::Draw(list, Engine::GlyphAtlas::Default(), "IH", {{0.0f, 0.0f}, {96.0f, 96.0f}}, style);
    frame.overlays.push_back(&list);
    const Image image = Draw(*gl, frame);
    // Both start at the far end of their range, so the first pixel already replaces them.
    int leastBlue = 255;
    int mostRed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            leastBlue = std::min<int>(leastBlue, image.pixel(x, y)[2]);
            mostRed = std::max<int>(mostRed, image.pixel(x, y)[0]);
        }
    }
    // White at 30% adds 0.3 * 255, or about 76, of red to a background that has none.
    EXPECT_GT(mostRed, 60) << "the fill shows";
    EXPECT_LT(leastBlue, 250) << "the outline shows";
    // 255 * 7 / 10 is 178 and the 8 is slack, so 170 is the floor. Two stacked layers at 30% would
    // leave 255 * 0.49, about 125, and an opaque outline 0.
    EXPECT_GE(leastBlue, 255 * 7 / 10 - 8);
}

}  // namespace
