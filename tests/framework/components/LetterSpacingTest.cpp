/*
 * Measures letter spacing by its effect on the drawn quads: the canvas builds its draw list once
 * with the spacing and once without, and the difference is compared per character. LetterSpacing
 * hands its value to the text element on the same object while enabled, and the canvas turns that
 * into pixels. The value is in hundredths of the font size, so 10 at size 40 makes 4 pixels a gap.
 */
#include "framework/components/LetterSpacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Quor::Components::LetterSpacing;

// A text of font size 40 on a 720 × 1280 canvas; the spacing is drawn by the canvas.
class LetterSpacingTest : public Testing::EngineFixture {
protected:
    LetterSpacingTest() {
        canvas.screenSize_set({720, 1280});
        text.fontSize = 40;
    }

    /// How far each character's quad moved from where it is drawn without spacing.
    std::vector<float> Shifts() {
        // The text's field is set to 0 past the component and then restored from the component's
        // value. That puts back the old state only while the component is enabled, as a disabled
        // one keeps its value but leaves 0 in the text.
        const float kept = spacing.spacing();
        const std::vector<float> spaced = Lefts();
        text.letterSpacing = 0.0f;
        const std::vector<float> plain = Lefts();
        text.letterSpacing = kept;
        std::vector<float> shifts;
        for (std::size_t i = 0; i < spaced.size() && i < plain.size(); ++i) {
            shifts.push_back(spaced[i] - plain[i]);
        }
        return shifts;
    }
    std::vector<float> Lefts() {
        Engine::DrawList2D list;
        canvas.BuildDrawList(list, Engine::GlyphAtlas::Default());
        std::vector<float> lefts;
        // A quad takes four vertices in a row, and the first stands for its left edge. Characters
        // without a quad, such as a space, have no entry here.
        for (std::size_t v = 0; v < list.vertices().size(); v += 4) {
            lefts.push_back(list.vertices()[v].position.x);
        }
        return lefts;
    }

    // Members are built in this order: the label needs root as its parent, and the components need
    // their objects.
    Engine::GameObject& root = scene().CreateGameObject("Screen");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    Engine::GameObject& label = scene().CreateGameObject("Label", &root.transform());
    Engine::View& view = label.AddComponent<Engine::View>();
    Engine::UIText& text = label.AddComponent<Engine::UIText>();
    LetterSpacing& spacing = label.AddComponent<LetterSpacing>();
};

TEST_F(LetterSpacingTest, EachLineSpreadsAboutItsAlignment) {
    struct Case {
        const char* text;
        Engine::TextAlign align;
        float spacing;
        std::vector<float> shifts;
    };
    // At 4 pixels a gap, five centred letters spread by 4 * 4 = 16, half to each side: -8 to 8.
    // Start keeps the first letter in place and End the last. A spacing of -25 gives -10 a gap,
    // counted afresh on the second line. In "a b" the b moves two gaps, 8, though the space has no
    // quad.
    const Case cases[] = {
        {"ABCDE", Engine::TextAlign::Center, 10.0f, {-8, -4, 0, 4, 8}},
        {"abc", Engine::TextAlign::Start, 10.0f, {0, 4, 8}},
        {"abc", Engine::TextAlign::End, 10.0f, {-8, -4, 0}},
        {"ab\nxyz", Engine::TextAlign::Start, -25.0f, {0, -10, 0, -10, -20}},  // the break draws nothing
        {"a b", Engine::TextAlign::Start, 10.0f, {0, 8}},                      // a space is a character
    };
    for (const Case& c : cases) {
        text.text_set(c.text);
        text.horizontal = c.align;
        spacing.spacing_set(c.spacing);
        EXPECT_EQ(text.letterSpacing, c.spacing);
        EXPECT_EQ(Shifts(), c.shifts) << c.text;
    }
}

TEST_F(LetterSpacingTest, SpacingScalesWithTheCanvasAndOnlyWhileActive) {
    text.text_set("ABCDE");
    spacing.spacing_set(10.0f);
    canvas.screenSize_set({360, 640});  // half scale: font 20 px, 2 px a gap
    EXPECT_EQ(Shifts(), (std::vector<float>{-4, -2, 0, 2, 4}));

    spacing.enabled_set(false);
    // Disabling takes the spacing out of the text at once, without waiting for a frame.
    EXPECT_EQ(text.letterSpacing, 0.0f);
    spacing.spacing_set(20.0f);  // stored, given to the text when enabled again
    EXPECT_EQ(text.letterSpacing, 0.0f);
    spacing.enabled_set(true);
    EXPECT_EQ(text.letterSpacing, 20.0f);
}

TEST(LetterSpacingAlone, WarnsWithoutATextElement) {
    // Created before the component, so a warning raised while adding it would be caught as well.
    Testing::LogRecorder log;
    Engine::Runtime runtime;
    auto& spacing = runtime.scene().CreateGameObject("Bare").AddComponent<LetterSpacing>();
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "LetterSpacing"));  // nothing to space yet
    spacing.spacing_set(10.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "LetterSpacing: Missing Text component"));
    // The value is kept even though there was no text to give it to.
    EXPECT_EQ(spacing.spacing(), 10.0f);
}

}  // namespace
