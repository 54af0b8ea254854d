#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debuggui/DebugGuiHost.h"
#include "framework/dev/DebugPanel.h"
#include "tests/support/EngineFixture.h"

namespace {

class DebugPanelTest : public Testing::EngineFixture {
protected:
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
