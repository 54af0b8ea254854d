// The whole road of a frame: a screen and a debug GUI label, drawn as overlays of the window
// host over the scene into an offscreen window, and a button pressed through synthetic input.
#include <gtest/gtest.h>

#include <string>

#include "engine/debuggui/DebugGui.h"
#include "engine/debuggui/DebugGuiHost.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/window/WindowHost.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kSize = Testing::OffscreenContext::kSize;

class HangulLabel : public Engine::Behaviour {
protected:
    void OnGUI() override { Engine::DebugGui::Current().Label({0, 0, 96, 40}, "무적", {{1, 1, 1, 1}, 28}); }
};

class OverlayFrameTest : public Testing::EngineFixture {};

int Bright(const Engine::Image& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto p = image.pixel(x, y);
            count += p[0] + p[1] + p[2] > 300 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(OverlayFrameTest, ScreensAndTheDebugGuiDrawOverTheSceneAndTakeClicks) {
    REQUIRE_GL(gl);
    Engine::Input input;
    Engine::SyntheticInput synthetic;
    input.AddSource(synthetic);
    Engine::WindowHost host(runtime(), *gl->window, input, *gl->renderer);
    Engine::DebugGuiHost gui(runtime());
    Engine::ScreenLayer screens(runtime());
    host.AddOverlay(screens.drawList());
    host.AddOverlay(gui.lastDrawList());

    // a red button filling the lower half of the 96 × 96 window
    auto markup = Engine::ScreenMarkup::Parse(R"(<Screen reference="96,96" match="0">
  <Button name="Go" onClick="OnGo" anchor="0.5,0" pivot="0.5,0" size="96,48"><Image color="#FF0000"/></Button>
</Screen>)", "UI/Overlay.xml");
    int clicks = 0;
    Engine::ScreenBuilder::Build(scene(), *markup, {{"OnGo", [&] { ++clicks; }}});
    scene().CreateGameObject("dev").AddComponent<HangulLabel>();

    RunFrames(2);
    host.CaptureNextFrame();
    Step();
    const Engine::Image& frame = host.capturedFrame();
    ASSERT_EQ(frame.width(), kSize);
    const auto red = frame.pixel(48, 80);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 40);
    EXPECT_GT(Bright(frame, 0, 0, 96, 40), 20);  // the label's strokes in the upper half

    synthetic.PointerDown({48, 20});  // pixels from the bottom: on the button
    synthetic.NextFrame();
    synthetic.PointerUp();
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
