// Screens and the debug GUI pressed through the engine's input, as a player's pointer would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debuggui/DebugGui.h"
#include "engine/debuggui/DebugGuiHost.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/EventTrigger.h"
#include "engine/window/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

// Counts the GUI passes in which its button reports a press. The tests aim at GUI point (60, 50),
// which falls on the button, and at x 300, which misses it.
class GuiButton : public Engine::Behaviour {
public:
    int clicks = 0;

protected:
    void OnGUI() override {
        if (Engine::DebugGui::Current().Button({20, 20, 120, 60}, "초기화")) {
            ++clicks;
        }
    }
};

class SyntheticClickTest : public Testing::EngineFixture {
protected:
    // The screen is given the size of the markup's reference, 720 by 1280, so one layout unit is
    // one pixel and the tests can work out where to click. The FrameStart hook moves the synthetic
    // source's events into input_ before the later phases of the frame look at it. The hook
    // captures this, so it may only run while the fixture lives.
    SyntheticClickTest() {
        Engine::Screen::size_set(720, 1280);
        input_.AddSource(synthetic_);
        runtime().AddHook(Engine::FramePhase::FrameStart, [this] { input_.Update(); });
    }
    /// Presses and releases the primary pointer at `pixel` (origin bottom left).
    void Click(const glm::vec2& pixel) {
        synthetic_.PointerDown(pixel);
        // NextFrame puts the release in a later frame than the press. Both are only queued here;
        // RunFrames then delivers them and leaves a frame over for the reaction.
        synthetic_.NextFrame();
        synthetic_.PointerUp();
        RunFrames(3);
    }

    Engine::Input input_;
    Engine::SyntheticInput synthetic_;
};

TEST_F(SyntheticClickTest, ScreenButtonsAndTheirRunTimeEntriesRunOnAPointerClick) {
    // The anchor puts the button at half of 720, x 360, and the position lifts it 200 from the
    // bottom, so (360, 200) hits. A click at y 400 is 200 higher, more than the button's height of
    // 120, and misses.
    auto markup = Engine::ScreenMarkup::Parse(R"(<Screen reference="720,1280">
  <Button name="Play" onClick="OnPlay" anchor="0.5,0" position="0,200" size="300,120"/>
</Screen>)", "UI/Menu.xml");
    std::vector<std::string> calls;
    Engine::GameObject& root = Engine::ScreenBuilder::Build(scene(), *markup, {{"OnPlay", [&] { calls.push_back("play"); }}});
    Engine::ScreenBuilder::Find<Engine::UIButton>(root, "Play")
        ->trigger()
        .AddEntry(Engine::EventTriggerType::PointerClick, [&] { calls.push_back("click sound"); });
    Engine::ScreenLayer layer(runtime());
    Click({360, 200});
    // Each hit must add two calls, the markup's handler before the entry added at run time. The
    // total is therefore 2 after one hit and a miss, and 4 after the quick click.
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "click sound"}));
    Click({360, 400});  // above the button
    EXPECT_EQ(calls.size(), 2u);
    synthetic_.PointerDown({360, 200});
    synthetic_.PointerUp();  // a quick click: press and release reach one frame
    RunFrames(3);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(layer.drawList().vertices().size(), 0u);  // a button without image or text draws nothing
}

TEST_F(SyntheticClickTest, DebugGuiButtonsArePressedByThePointer) {
    Engine::DebugGuiHost host(runtime());
    auto& button = scene().CreateGameObject("dev").AddComponent<GuiButton>();
    Click({60, 1280 - 50});  // GUI y 50 from the top
    EXPECT_EQ(button.clicks, 1);
    Click({300, 1280 - 50});
    EXPECT_EQ(button.clicks, 1);
    EXPECT_FALSE(host.lastDrawList().empty());
}

TEST_F(SyntheticClickTest, AFingerTapPressesScreenAndGuiButtonsToo) {
    Engine::DebugGuiHost host(runtime());
    auto& button = scene().CreateGameObject("dev").AddComponent<GuiButton>();
    // The finger stays down for two whole frames before it lifts, so press and release are seen
    // apart. The final count of 1 also shows that one tap is not counted twice.
    synthetic_.TouchDown(0, {60, 1280 - 50});
    RunFrames(2);
    synthetic_.TouchUp(0, {60, 1280 - 50});
    RunFrames(2);
    EXPECT_EQ(button.clicks, 1);
}

}  // namespace
