/*
 * Feeds scripted pointer, touch and key events into an Input and checks the state that the reader
 * derives for a 640 by 360 screen. Each test queues events on the synthetic source and then calls
 * Next, which updates the input once before reading it. The order of events and Next calls
 * therefore decides which read sees which event.
 */
#include <gtest/gtest.h>

#include "engine/debuggui/DebugGuiInputReader.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"

namespace {

class DebugGuiInputReaderTest : public ::testing::Test {
protected:
    DebugGuiInputReaderTest() { input_.AddSource(synthetic_); }
    Engine::DebugGuiInput Next() {
        input_.Update();
        return Engine::DebugGuiInputReader::Read(input_, {640, 360});
    }
    Engine::Input input_;
    Engine::SyntheticInput synthetic_;
};

TEST_F(DebugGuiInputReaderTest, PointerIsMeasuredFromTheTopAndAFingerActsAsTheLeftButton) {
    synthetic_.PointerDown({100, 60});
    const auto pressed = Next();
    // The y axis is flipped against the screen height: 360 - 60 = 300.
    EXPECT_EQ(pressed.pointer, glm::vec2(100, 300));
    EXPECT_TRUE(pressed.buttons[0]);
    synthetic_.PointerUp();
    synthetic_.NextFrame();
    synthetic_.TouchDown(0, {20, 350});
    // The first read after the touch still shows the button up, and the second shows it down.
    EXPECT_FALSE(Next().buttons[0]);
    const auto touched = Next();
    EXPECT_EQ(touched.pointer, glm::vec2(20, 10));
    EXPECT_TRUE(touched.buttons[0]);
}

TEST_F(DebugGuiInputReaderTest, TypedTextArrivesOnceAndEditingKeysAreHeld) {
    synthetic_.TypeText("-1.5 한");
    synthetic_.KeyDown(Engine::KeyCode::Backspace);
    const auto first = Next();
    EXPECT_EQ(first.text, "-1.5 한") << "signs, points and Hangul reach text fields as typed";
    EXPECT_TRUE(first.keys[static_cast<std::size_t>(Engine::GuiKey::Backspace)]);
    const auto held = Next();  // still held, but typed only once
    EXPECT_EQ(held.text, "");
    EXPECT_TRUE(held.keys[static_cast<std::size_t>(Engine::GuiKey::Backspace)]);
}

}  // namespace
