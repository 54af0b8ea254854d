#include "framework/components/LetterSpacing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "framework/components/ISpacedText.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Quor::Components::LetterSpacing;
using Quor::Components::TextAnchor;

// A stand-in text element: its text, size and anchor, and how often it was asked to rebuild.
class FakeText final : public Engine::Behaviour, public Quor::Components::ISpacedText {
public:
    std::string_view text() const override { return content; }
    int fontSize() const override { return size; }
    TextAnchor alignment() const override { return anchor; }
    void SetVerticesDirty() override { ++dirty; }

    std::string content;
    int size = 40;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int dirty = 0;
};

class LetterSpacingTest : public Testing::EngineFixture {
protected:
    Engine::GameObject& object = scene().CreateGameObject("Label");
    FakeText& text = object.AddComponent<FakeText>();
    LetterSpacing& spacing = object.AddComponent<LetterSpacing>();

    // Six vertices a character, each at x = 0, so the result is the shift alone.
    static std::vector<Engine::Vertex2D> Stream(std::size_t characters) {
        return std::vector<Engine::Vertex2D>(characters * 6);
    }
    static std::vector<float> Shifts(const std::vector<Engine::Vertex2D>& verts) {
        std::vector<float> shifts;
        for (std::size_t i = 0; i < verts.size(); i += 6) {
            for (std::size_t v = i; v < i + 6; ++v) {
                EXPECT_EQ(verts[v].position.x, verts[i].position.x) << "the six vertices move together";
            }
            shifts.push_back(verts[i].position.x);
        }
        return shifts;
    }
};

TEST_F(LetterSpacingTest, CentredLineSpreadsAroundItsMiddle) {
    text.content = "ABCDE";
    spacing.spacing_set(10.0f);
    auto verts = Stream(5);
    spacing.ModifyVertices(verts);
    EXPECT_EQ(Shifts(verts), (std::vector<float>{-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}));
}

TEST_F(LetterSpacingTest, AnchorColumnDecidesWhichEndStays) {
    struct Case {
        TextAnchor anchor;
        std::vector<float> shifts;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0.0f, 4.0f, 8.0f}},
        {TextAnchor::LowerLeft, {0.0f, 4.0f, 8.0f}},
        {TextAnchor::MiddleRight, {-8.0f, -4.0f, 0.0f}},
        {TextAnchor::UpperCenter, {-4.0f, 0.0f, 4.0f}},
    };
    text.content = "abc";
    spacing.spacing_set(10.0f);
    for (const Case& c : cases) {
        text.anchor = c.anchor;
        auto verts = Stream(3);
        spacing.ModifyVertices(verts);
        EXPECT_EQ(Shifts(verts), c.shifts);
    }
}

TEST_F(LetterSpacingTest, EachLineIsSpacedOnItsOwnAndTheBreakIsSkipped) {
    text.content = "ab\nxyz";
    text.anchor = TextAnchor::MiddleLeft;
    spacing.spacing_set(-25.0f);  // tightens by 10 pixels a gap
    auto verts = Stream(6);       // a, b, the break, x, y, z
    spacing.ModifyVertices(verts);
    EXPECT_EQ(Shifts(verts), (std::vector<float>{0.0f, -10.0f, 0.0f, 0.0f, -10.0f, -20.0f}));
}

TEST_F(LetterSpacingTest, TextCutShortStopsAtTheFirstCharacterWithoutVertices) {
    text.content = "ABCDE";
    text.anchor = TextAnchor::MiddleLeft;
    spacing.spacing_set(10.0f);
    auto verts = Stream(2);
    verts.resize(verts.size() + 4);  // a third character with only part of its vertices
    spacing.ModifyVertices(verts);
    EXPECT_EQ(verts[6].position.x, 4.0f);
    EXPECT_EQ(verts[12].position.x, 0.0f);
}

TEST_F(LetterSpacingTest, SettingAsksForANewMeshOnlyOnChange) {
    spacing.spacing_set(5.0f);
    spacing.spacing_set(5.0f);
    EXPECT_EQ(text.dirty, 1);
    EXPECT_EQ(spacing.spacing(), 5.0f);
}

TEST_F(LetterSpacingTest, InactiveEffectLeavesTheMeshAlone) {
    text.content = "AB";
    spacing.spacing_set(50.0f);
    spacing.enabled_set(false);
    auto verts = Stream(2);
    spacing.ModifyMesh(verts);
    EXPECT_EQ(Shifts(verts), (std::vector<float>{0.0f, 0.0f}));
    spacing.enabled_set(true);
    spacing.ModifyMesh(verts);
    EXPECT_EQ(Shifts(verts), (std::vector<float>{-10.0f, 10.0f}));
}

TEST(LetterSpacingAlone, WarnsWithoutATextElement) {
    Testing::LogRecorder log;
    Engine::Runtime runtime;
    auto& spacing = runtime.scene().CreateGameObject("Bare").AddComponent<LetterSpacing>();
    spacing.spacing_set(10.0f);
    auto verts = std::vector<Engine::Vertex2D>(6);
    spacing.ModifyVertices(verts);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "LetterSpacing: Missing Text component"));
    EXPECT_EQ(verts[0].position.x, 0.0f);
}

}  // namespace
