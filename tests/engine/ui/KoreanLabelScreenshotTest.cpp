// Offscreen screenshots of Hangul labels: the developer overlay's labels must show as Korean
// glyphs, never as boxes or question marks. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/debuggui/DebugGui.h"
#include "engine/render/RenderFrame.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/DrawList2D.h"
#include "tests/engine/render/OffscreenContext.h"

namespace {

using Engine::Image;
constexpr int kSize = Testing::OffscreenContext::kSize;

Image Shoot(Testing::OffscreenContext& gl, const Engine::DrawList2D& list) {
    Engine::RenderFrame frame;
    frame.camera.pixelWidth = kSize;
    frame.camera.pixelHeight = kSize;
    frame.background = Engine::Background::Solid(Engine::Color(0.0f, 0.0f, 0.0f));
    frame.overlays.push_back(&list);
    gl.renderer->Render(frame);
    return gl.renderer->ReadPixels();
}

/// The pixels of the label's box, as one text of bytes, for comparing pictures.
std::string Box(const Image& image, int x0, int y0, int width, int height) {
    std::string bytes;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const Image::Pixel p = image.pixel(x, y);
            bytes.append(reinterpret_cast<const char*>(p.data()), 3);
        }
    }
    return bytes;
}

std::size_t DistinctPixels(const std::string& box) {
    std::set<std::string> colours;
    for (std::size_t i = 0; i + 3 <= box.size(); i += 3) {
        colours.insert(box.substr(i, 3));
    }
    return colours.size();
}

// The label as it shows from its second frame on: the first asks for its characters.
Image DebugLabel(Testing::OffscreenContext& gl, Engine::DebugGui& gui, const std::string& text) {
    Engine::DebugGuiInput input;
    input.screenSize = {kSize, kSize};
    for (int frame = 0; frame < 2; ++frame) {
        gui.BeginFrame(input);
        gui.Label({4, 20, 88, 40}, text, {{1, 1, 1, 1}, 30});
        if (frame == 0) {
            gui.EndFrame();
        }
    }
    const Engine::DrawList2D& list = gui.EndFrame();
    return Shoot(gl, list);
}

TEST(KoreanLabelScreenshot, DebugGuiDrawsHangulWithRealGlyphs) {
    REQUIRE_GL(gl);
    Engine::DebugGui gui;
    const std::string korean = Box(DebugLabel(*gl, gui, "무적"), 4, 20, 88, 40);
    const std::string other = Box(DebugLabel(*gl, gui, "닫기"), 4, 20, 88, 40);
    const std::string missing = Box(DebugLabel(*gl, gui, "\xF3\xB0\x80\x80\xF3\xB0\x80\x80"), 4, 20, 88, 40);
    EXPECT_GT(DistinctPixels(korean), 8u);  // glyph edges, not one flat colour
    EXPECT_NE(korean, missing);              // not the stand-in of a missing glyph
    EXPECT_NE(korean, other);                // each syllable its own shape
}

TEST(KoreanLabelScreenshot, ScreenTextDrawsHangulFromTheFallbackFont) {
    REQUIRE_GL(gl);
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();
    auto shoot = [&](const std::string& text) {
        Engine::DrawList2D list;
        Engine::TextStyle2D style;
        style.fontSize = 32;
        Engine::TextDrawer::Draw(list, atlas, text, {{4, 20}, {88, 40}}, style);
        return Box(Shoot(*gl, list), 4, 20, 88, 40);
    };
    const std::string korean = shoot("초기화");
    EXPECT_GT(DistinctPixels(korean), 8u);
    EXPECT_NE(korean, shoot("\xF3\xB0\x80\x80\xF3\xB0\x80\x80\xF3\xB0\x80\x80"));
    EXPECT_NE(korean, shoot("로그보기"));
}

}  // namespace
