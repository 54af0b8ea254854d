/*
 * Checks how WindowHost ties a window, the input and a renderer to the runtime's frames. The
 * fixture builds the host over a fake window, the tests change the window's fields, step the
 * runtime and count polls, swaps and drawn frames. Minimising must stop the clock and the drawing
 * without losing the time scale, and a close request must end the real-time loop. The last test
 * stands apart and covers the screen size that NullWindow sets.
 */
#include "engine/window/WindowHost.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/DrawList2D.h"
#include "engine/window/NullWindow.h"
#include "engine/window/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

// A window whose state the test sets.
class FakeWindow final : public Engine::IWindow {
public:
    int width() const override { return 100; }
    int height() const override { return 200; }
    bool closeRequested() const override { return close; }
    void RequestClose() override { close = true; }
    bool minimized() const override { return minimised; }
    bool fullscreen() const override { return false; }
    void fullscreen_set(bool) override {}
    bool vsync() const override { return false; }
    void SwapBuffers() override { ++swaps; }
    void Poll(Engine::Input& input) override {
        ++polls;
        // The key's state is fed on every poll, held or not, so clearing spaceHeld would release
        // it at the next one.
        input.FeedKey(Engine::KeyCode::Space, spaceHeld);
    }

    bool close = false;
    bool minimised = false;
    bool spaceHeld = false;
    int swaps = 0;
    int polls = 0;
};

class WindowHostTest : public Testing::EngineFixture {
protected:
    FakeWindow window;
    Engine::Input input;
    Engine::NullRenderer renderer;
    // Declared last because it is given the members above: they are built before it and destroyed
    // after it.
    Engine::WindowHost host{runtime(), window, input, renderer};
};

TEST_F(WindowHostTest, EachFramePollsDrawsAndSwaps) {
    window.spaceHeld = true;
    RunFrames(3);
    EXPECT_EQ(window.polls, 3);
    EXPECT_EQ(window.swaps, 3);
    EXPECT_EQ(renderer.frameCount(), 3);
    EXPECT_TRUE(input.GetKey(Engine::KeyCode::Space));
}

TEST_F(WindowHostTest, OverlaysReachTheRendererUntilRemoved) {
    Engine::DrawList2D gui;
    host.AddOverlay(gui);
    Step();
    // The list is empty here, and it still counts as an overlay.
    EXPECT_EQ(renderer.lastOverlayCount(), 1);
    host.RemoveOverlay(gui);
    Step();
    EXPECT_EQ(renderer.lastOverlayCount(), 0);
}

TEST_F(WindowHostTest, MinimisedWindowHoldsTheClockAndDrawsNothing) {
    // A scale other than 1 shows whether resuming brings back the old value or merely sets 1.
    runtime().time().timeScale_set(0.5f);
    Step(0.1f);
    const float before = time().time();
    window.minimised = true;
    // Only the first of the five frames moves the clock, by 0.1 * 0.5 = 0.05; without the pause it
    // would gain 0.25.
    RunFrames(5, 0.1f);
    EXPECT_TRUE(host.paused());
    EXPECT_EQ(renderer.frameCount(), 1);
    // The frame that noticed the minimising still ran; after it the clock stands.
    EXPECT_NEAR(time().time(), before + 0.05f, 1e-4f);
    window.minimised = false;
    // Two steps, since the first may be spent noticing that the window is back.
    Step(0.1f);
    Step(0.1f);
    EXPECT_FALSE(host.paused());
    EXPECT_EQ(runtime().time().timeScale(), 0.5f);
    EXPECT_GT(time().time(), before + 0.05f);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheRealtimeLoop) {
    window.close = true;
    int frames = 0;
    // The limit of 100 keeps the test from hanging if the close request is ignored.
    runtime().RunRealtime([&] { return ++frames < 100; });
    EXPECT_LT(frames, 5);
}

TEST(NullWindow, SetsTheScreenSize) {
    Engine::NullWindow window(320, 480);
    EXPECT_EQ(Engine::Screen::width(), 320);
    EXPECT_EQ(Engine::Screen::height(), 480);
    EXPECT_THROW(Engine::NullWindow(0, 10), std::invalid_argument);
    EXPECT_THROW(Engine::Screen::size_set(10, -1), std::invalid_argument);
    // The screen size is static and outlives the test, so the defaults are put back for those that
    // follow.
    Engine::Screen::size_set(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
}

}  // namespace
