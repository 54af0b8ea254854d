// Offscreen: a screen drawn through a resize drag from 360 × 640 to 1440 × 2560 and back still
// shows its text as glyphs, not as flat boxes. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/RenderFrame.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenMarkup.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kSize = Testing::OffscreenContext::kSize;

class ResizedTextScreenshotTest : public Testing::EngineFixture {};

TEST_F(ResizedTextScreenshotTest, TextStaysReadableAfterTheWindowGrowsAndShrinksBack) {
    REQUIRE_GL(gl);
    // White text in the top-left corner, the part the 96 × 96 picture shows.
    auto markup = Engine::ScreenMarkup::Parse(R"(<Screen reference="720,1280" match="0.5">
  <Text anchor="0,1" pivot="0,1" size="180,120" fontSize="56" align="left" valign="top">Ag</Text>
  <Text anchor="0.5,0.5" size="700,200" fontSize="110">Ringfall 0123456789</Text>
  <Text anchor="0.5,0" pivot="0.5,0" size="700,100" fontSize="40">Drag to turn the tower</Text>
  <Text anchor="0.5,0.3" size="700,100" fontSize="48">abcdefghijklmnopqrstuvwxyz</Text>
  <Text anchor="0.5,0.7" size="700,100" fontSize="72">ABCDEFGHIJKLMNOPQRSTUVWXYZ</Text>
</Screen>)", "UI/Resize.xml");
    Engine::Canvas& canvas = *Engine::ScreenBuilder::Build(scene(), *markup, {}).GetComponent<Engine::Canvas>();
    auto atlas = std::make_unique<Engine::GlyphAtlas>(Engine::GlyphAtlas::Default().fonts());

    Engine::RenderFrame frame;
    frame.camera.pixelWidth = kSize;
    frame.camera.pixelHeight = kSize;
    frame.background = Engine::Background::Solid(Engine::Color(0.0f, 0.0f, 0.0f));
    Engine::DrawList2D list;
    frame.overlays.push_back(&list);
    auto draw = [&](float width) {
        canvas.screenSize_set({width, width * 16.0f / 9.0f});
        atlas->Trim();
        list.Clear();
        canvas.BuildDrawList(list, *atlas);
        gl->renderer->Render(frame);
        return gl->renderer->ReadPixels();
    };
    const Engine::Image fresh = draw(360.0f);
    atlas = std::make_unique<Engine::GlyphAtlas>(Engine::GlyphAtlas::Default().fonts());
    constexpr int kSteps = 120;  // one frame per step of a mouse drag on the window's corner
    for (int i = 0; i <= kSteps; ++i) {
        draw(360.0f + 1080.0f * static_cast<float>(i) / kSteps);
    }
    for (int i = kSteps; i > 0; --i) {
        draw(360.0f + 1080.0f * static_cast<float>(i) / kSteps);
    }
    const Engine::Image image = draw(360.0f);
    EXPECT_LE(atlas->pageCount(), 16u);
    EXPECT_TRUE(image.bytes() == fresh.bytes()) << "the text differs from the same screen drawn without the resize";
    std::set<int> greys;
    int lit = 0;
    int total = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const auto p = image.pixel(x, y);
            greys.insert(p[0]);
            lit += p[0] > 128 ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(greys.size(), 8u);      // smooth glyph edges
    EXPECT_GT(lit, total / 20);       // strokes are there
    EXPECT_LT(lit, total * 6 / 10);   // but not a filled box
}

}  // namespace
