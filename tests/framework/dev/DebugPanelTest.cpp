/*
 * Checks the on-screen value panel in a running engine scene: values go in by name, come back as
 * text lines, and are drawn as labels by the GUI host that the fixture owns. Stepping the engine
 * moves the clock that ages a highlight and also produces the draw list the last test measures.
 * The panel registers itself in a static slot, which must be empty again once its object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/debuggui/DebugGuiHost.h"
#include "framework/dev/DebugPanel.h"
#include "tests/support/EngineFixture.h"

namespace {

class DebugPanelTest : public Testing::EngineFixture {
protected:
    // The host asks this callback for its input, so the panel is laid out on a fixed 360 by 640
    // screen without a real window.
    Engine::DebugGuiHost host_{runtime(), [] {
                                   Engine::DebugGuiInput input;
                                   input.screenSize = {360, 640};
                                   return input;
                               }};
};

TEST_F(DebugPanelTest, AnEqualValueKeepsItsHighlightTimeAndADifferentOneRenewsIt) {
    auto& panel = scene().CreateGameObject("debug").AddComponent<Quor::Dev::DebugPanel>();
    ASSERT_EQ(Quor::Dev::DebugPanel::scene(), &panel);
    Step();
    panel.AddValue("speed", 3.0);
    EXPECT_TRUE(panel.IsDirty("speed"));
    // The equal value arrives at 0.4 s and the check follows at 0.6 s. Had it renewed the
    // highlight, the mark would be just 0.2 s old and still showing.
    RunFrames(20, 0.02f);  // 0.4 s
    panel.AddValue("speed", 3.0);
    RunFrames(10, 0.02f);  // 0.6 s after the first change
    EXPECT_FALSE(panel.IsDirty("speed"));
    panel.AddValue("speed", 3.5f);
    EXPECT_TRUE(panel.IsDirty("speed"));
    panel.AddValue("BreakInRow", 2);
    panel.AddValue("name", "ball");
    EXPECT_EQ(panel.Lines(), (std::vector<std::string>{"speed: 3.5", "BreakInRow: 2", "name: ball"}));
    EXPECT_THROW(panel.node("missing"), std::out_of_range);
}

TEST_F(DebugPanelTest, NumbersShowAsTheShortestTextThatReadsBack) {
    using Quor::Dev::DebugPanel;
    // Floats and doubles are separate cases because 0.1f widened to double would read back as
    // 0.10000000149011612, so each must be formatted in its own type.
    const std::pair<DebugPanel::Value, const char*> cases[] = {
        {-7.85f, "-7.85"}, {0.1f, "0.1"}, {3.0f, "3"}, {16777216.0f, "16777216"},
        {0.1, "0.1"}, {-7.85, "-7.85"}, {std::int64_t{-3}, "-3"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DebugPanel::ToText(value), text);
    }
    auto& panel = scene().CreateGameObject("debug").AddComponent<DebugPanel>();
    panel.AddValue("speed", -7.85f);
    EXPECT_EQ(panel.Lines(), (std::vector<std::string>{"speed: -7.85"}));
}

TEST_F(DebugPanelTest, DrawsOneLabelPerValueWhileEnabledAndClearsTheSceneSlotWhenDestroyed) {
    auto& object = scene().CreateGameObject("debug");
    auto& panel = object.AddComponent<Quor::Dev::DebugPanel>();
    panel.AddValue("speed", 1);
    Step();
    const std::size_t drawn = host_.lastDrawList().indices().size();
    EXPECT_GT(drawn, 0u);
    EXPECT_EQ(panel.dirtyStyle().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(panel.normalStyle().fontSize, 20);
    panel.enabled_set(false);
    Step();
    EXPECT_LT(host_.lastDrawList().indices().size(), drawn);
    scene().DestroyImmediate(object);
    EXPECT_EQ(Quor::Dev::DebugPanel::scene(), nullptr);
}

}  // namespace
