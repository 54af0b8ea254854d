#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>
#include <string>

#include "engine/debuggui/DebugGui.h"
#include "engine/debuggui/DebugGuiFonts.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiTexture.h"
#include "tests/support/GuiClicker.h"

namespace {

TEST(DebugGuiTest, ButtonReportsAClickOnlyWhenPressedAndReleasedOverIt) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    EXPECT_TRUE(clicker.Click({50, 20}, [&] { return gui.Button({0, 0, 100, 40}, "+"); }));
    EXPECT_FALSE(clicker.Click({150, 20}, [&] { return gui.Button({0, 0, 100, 40}, "+"); }));
    gui.enabled_set(false);
    EXPECT_FALSE(clicker.Click({50, 20}, [&] {
        gui.enabled_set(false);
        return gui.Button({0, 0, 100, 40}, "+");
    }));
}

TEST(DebugGuiTest, TheScaleMovesControlsToThePixelsOfTheScreen) {
    Testing::GuiClicker clicker({1280, 720});
    Engine::DebugGui& gui = clicker.gui();
    // The scale is set inside the callback, so it holds in whichever frame the clicker draws. At
    // scale 2 the button from 100 to 150 covers pixels 200 to 300 on both axes.
    auto scaled = [&] {
        gui.scale_set({2.0f, 2.0f});
        return gui.Button({100, 100, 50, 50}, "X");
    };
    EXPECT_TRUE(clicker.Click({240, 240}, scaled));    // (100 + 20) × 2
    EXPECT_FALSE(clicker.Click({120, 120}, scaled));   // inside the unscaled rectangle only
}

TEST(DebugGuiTest, RowsPlaceButtonsSideBySideAndColumnsUnderEachOther) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    int pressed = -1;
    auto draw = [&](bool row) {
        // The inner lambda copies `row`, because the parameter is gone once `draw` returns, and
        // refers to `gui` and `pressed`, which outlive it.
        return [&gui, &pressed, row] {
            row ? gui.BeginRow() : gui.BeginColumn();
            if (gui.Button("first", {100, 30})) pressed = 0;
            if (gui.Button("second", {100, 30})) pressed = 1;
            row ? gui.EndRow() : gui.EndColumn();
            return false;
        };
    };
    // In a row the first button takes x from 0 to 100, so x = 150 falls on the second. In a column
    // both buttons end at x = 100 and the same click hits neither.
    clicker.Click({150, 15}, draw(true));
    EXPECT_EQ(pressed, 1);
    pressed = -1;
    clicker.Click({150, 15}, draw(false));
    EXPECT_EQ(pressed, -1);
    // The first button ends at y = 30, so y = 50 reaches the second one below it.
    clicker.Click({50, 50}, draw(false));
    EXPECT_EQ(pressed, 1);
}

TEST(DebugGuiTest, TextAreaTakesTypedTextAndToggleFlipsOnClick) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    std::string text;
    auto area = [&] {
        gui.TextArea({0, 0, 300, 100}, text);
        return false;
    };
    clicker.Click({20, 20}, area);  // focus
    clicker.Type("12a-3 한글", area);
    clicker.Frame(area);
    EXPECT_EQ(text, "12a-3 한글");

    bool value = false;
    clicker.Click({10, 150}, [&] {
        // The result is fed back as the next input, so the flip has to happen in just one frame of
        // the click; a second flip would turn the value back to false.
        value = gui.Toggle({0, 140, 200, 30}, value, "무적");
        return false;
    });
    EXPECT_TRUE(value);
}

TEST(DebugGuiTest, DrawsLabelsWithTheFontAtlasAndRefusesUnbalancedFrames) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    const Engine::DrawList2D& list = clicker.Frame([&] { gui.Label({10, 10, 300, 40}, "로그보기", {{1, 0, 0, 1}, 30}); });
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.commands().front().texture, &gui.fontTexture());
    EXPECT_GE(list.indices().size(), 4u * 6u);  // one quad per syllable at least
    // Frame has already closed its frame, so there is no open one left to end.
    EXPECT_THROW(gui.EndFrame(), std::logic_error);
    gui.BeginFrame(clicker.input());
    // A refused call leaves the open frame usable: after the second BeginFrame and the EndRow
    // without a row have thrown, the closing EndFrame still succeeds.
    EXPECT_THROW(gui.BeginFrame(clicker.input()), std::logic_error);
    EXPECT_THROW(gui.EndRow(), std::logic_error);
    gui.EndFrame();
}

// Texels per pixel of every glyph quad of the font atlas: 1 where the font was built at the
// size it is drawn, so the glyphs are sharp.
std::vector<float> TexelsPerPixel(const Engine::DrawList2D& list, const Engine::UiTexture& font) {
    std::vector<float> ratios;
    for (const auto& command : list.commands()) {
        if (command.texture != &font) {
            continue;
        }
        // Six indices make one quad of two triangles. The bound i + 6 keeps an incomplete group at
        // the end of a command from being read.
        for (std::uint32_t i = command.indexOffset; i + 6 <= command.indexOffset + command.indexCount; i += 6) {
            const auto& a = list.vertices()[list.indices()[i]];
            // The first and third index of a quad are taken as opposite corners, so their distance
            // in y is the height of the glyph quad.
            const auto& c = list.vertices()[list.indices()[i + 2]];
            const float pixels = std::abs(c.position.y - a.position.y);
            // Skipping quads of two pixels or less keeps the division away from zero and from
            // heights where rounding would dominate the ratio.
            if (pixels > 2.0f) {
                // The uv span is a fraction of the atlas height, so multiplying by that height
                // gives texels. A span of 11/512 in an atlas 512 texels high, drawn 11 pixels
                // high, gives 11 / 11 = 1.
                ratios.push_back(std::abs(c.uv.y - a.uv.y) * static_cast<float>(font.height()) / pixels);
            }
        }
    }
    return ratios;
}

TEST(DebugGuiTest, StretchedLayoutsDrawTextAtTheSmallerScaleInAFontOfThatSize) {
    Testing::GuiClicker clicker({1280, 720});
    Engine::DebugGui& gui = clicker.gui();
    // The factors are about 1.78 across and 0.5625 down; text takes the smaller one so that it is
    // not distorted.
    const glm::vec2 stretch{1280.0f / 720.0f, 720.0f / 1280.0f};  // a portrait layout in landscape
    auto label = [&] {
        gui.scale_set(stretch);
        gui.Label({10, 10, 300, 40}, "무적 초기화", {{1, 1, 1, 1}, 20});
    };
    EXPECT_FLOAT_EQ(stretch.y, [&] { gui.scale_set(stretch); return gui.textScale(); }());
    clicker.Frame(label);
    // Only the list of this second frame is measured; the first frame has already asked for the
    // same text at the same scale.
    const Engine::DrawList2D& list = clicker.Frame(label);
    const auto ratios = TexelsPerPixel(list, gui.fontTexture());
    ASSERT_GE(ratios.size(), 5u);  // the five syllables
    for (float ratio : ratios) {
        EXPECT_NEAR(ratio, 1.0f, 0.02f);
    }
    const auto sizes = Engine::DebugGuiFonts::Shared().sizes();
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 11), sizes.end());  // 20 × 0.5625, rounded
}

// The fonts hold what was drawn, not every syllable a label could use: building them at start
// and at each new size stays cheap. Labels met later are added at the next rebuild.
TEST(DebugGuiTest, FontsHoldTheCharactersAskedForAndGainNewOnesAtTheNextFrame) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    Engine::DebugGuiFonts& fonts = Engine::DebugGuiFonts::Shared();
    auto label = [&] { gui.Label({10, 10, 300, 40}, "닫기", {{1, 1, 1, 1}, 18}); };
    clicker.Frame(label);
    clicker.Frame(label);
    const ImFont* base = fonts.atlas().Fonts[0];
    EXPECT_LT(base->Glyphs.Size, 400) << "the base font holds more than Latin-1 and the labels drawn";
    const bool hangulInstalled = Engine::FontLibrary::FindInstalled(Engine::FontLibrary::kHangulFamily).has_value();
    EXPECT_EQ(base->FindGlyphNoFallback(u'닫') != nullptr, hangulInstalled);
    EXPECT_EQ(base->FindGlyphNoFallback(u'펭'), nullptr) << "a syllable never drawn";
    auto other = [&] { gui.Label({10, 10, 300, 40}, "펭귄", {{1, 1, 1, 1}, 18}); };
    clicker.Frame(other);
    clicker.Frame(other);
    EXPECT_EQ(fonts.atlas().Fonts[0]->FindGlyphNoFallback(u'펭') != nullptr, hangulInstalled);
}

TEST(DebugGuiTest, WindowFollowsTheCallerAndReportsWhereItWasDragged) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    Engine::GuiRect rect{100, 100, 200, 120};
    auto draw = [&] {
        // The rectangle goes in and the possibly moved one comes back, so the caller holds the
        // position between frames.
        rect = gui.Window(2000, rect, "로그", [&] { gui.Label("inside"); });
    };
    clicker.Frame(draw);
    EXPECT_EQ(rect.x, 100);
    clicker.input().pointer = {150, 108};  // title bar
    clicker.Frame(draw);
    clicker.input().buttons[0] = true;
    clicker.Frame(draw);
    // The pointer moves by 40 on both axes with the button held, so the window goes from 100 to
    // 140 on each.
    clicker.input().pointer = {190, 148};
    clicker.Frame(draw);
    clicker.Frame(draw);
    clicker.input().buttons[0] = false;
    clicker.Frame(draw);
    EXPECT_NEAR(rect.x, 140, 1.0f);
    EXPECT_NEAR(rect.y, 140, 1.0f);
    // The window has to take the position it is given, even after a drag, instead of returning to
    // where it was dropped.
    rect.x = 10;  // moved by code
    clicker.Frame(draw);
    EXPECT_EQ(rect.x, 10);
}

}  // namespace

namespace {

TEST(DebugGuiScrollTest, AScrollViewClipsItsContentAndScrollsWhereTheCallerSays) {
    Testing::GuiClicker clicker;
    Engine::DebugGui& gui = clicker.gui();
    glm::vec2 scroll{0.0f, 0.0f};
    auto draw = [&] {
        // The view shows 100 units of content that is 400 high; the button is placed in content
        // coordinates, from y = 250 to 290.
        gui.BeginScrollView({0, 0, 200, 100}, scroll, {200, 400});
        const bool pressed = gui.Button({0, 250, 200, 40}, "far");
        gui.EndScrollView();
        return pressed;
    };
    EXPECT_FALSE(clicker.Click({100, 80}, draw));  // the button lies below the view
    scroll = {0.0f, 200.0f};
    // Scrolled by 200, the button appears from y = 50 to 90, inside the view, and the click hits
    // its centre.
    EXPECT_TRUE(clicker.Click({100, 70}, draw));   // 250 - 200 + 20
    EXPECT_FLOAT_EQ(scroll.y, 200.0f);
}

}  // namespace
