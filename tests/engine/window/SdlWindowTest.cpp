// The SDL backend's translation of window events into the input state. Events are pushed into
// SDL's queue, as the system would, and read back through the window's poll.
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/Input.h"
#include "tests/engine/render/OffscreenContext.h"

namespace {

constexpr int kSize = Testing::OffscreenContext::kSize;

class SdlWindowTest : public ::testing::Test {
protected:
    // SDL copies the event into its queue, so the tests can change and push the same struct again.
    // SDL_PushEvent returns 1 when the event was queued; 0 means a filter dropped it. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        Push(event);
    }
    // Update opens the input frame and Poll then fills it from SDL's queue, so the checks after
    // Frame read what has just arrived.
    void Frame(Engine::SdlWindow& window) {
        input.Update();
        window.Poll(input);
    }
    Engine::Input input;
};

TEST_F(SdlWindowTest, KeysOfTheGameReachTheInput) {
    REQUIRE_GL(gl);
    const std::pair<SDL_Keycode, Engine::KeyCode> keys[] = {
        {SDLK_j, Engine::KeyCode::J},           {SDLK_o, Engine::KeyCode::O},
        {SDLK_LALT, Engine::KeyCode::LeftAlt},  {SDLK_LEFT, Engine::KeyCode::LeftArrow},
        {SDLK_ESCAPE, Engine::KeyCode::Escape}, {SDLK_3, Engine::KeyCode::Alpha3},
    };
    for (const auto& [sdl, key] : keys) {
        // Every key gets one frame for its press and one for its release, so each change is
        // checked in the frame that brings it, and the key is up again before the next pair.
        Key(sdl, true);
        Frame(*gl->window);
        EXPECT_TRUE(input.GetKeyDown(key)) << static_cast<int>(key);
        Key(sdl, false);
        Frame(*gl->window);
        EXPECT_TRUE(input.GetKeyUp(key)) << static_cast<int>(key);
    }
}

TEST_F(SdlWindowTest, PointerAndFingersArriveInScreenPixelsFromTheBottomLeft) {
    REQUIRE_GL(gl);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 10;
    // SDL counts mouse y from the top, so 30 must come out as kSize - 30.
    button.button.y = 30;
    Push(button);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window, again from the top: a y of 0.25
    // becomes 0.75 of kSize from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    Frame(*gl->window);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), glm::vec3(10.0f, kSize - 30.0f, 0.0f));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "system finger ids become small numbers";
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(kSize * 0.5f, kSize * 0.75f));

    // The struct still carries the same finger id, which ties the release to the touch that began
    // above. An ended touch can still be read, with phase Ended, in the frame that reports the
    // release.
    finger.type = SDL_FINGERUP;
    Push(finger);
    button.type = SDL_MOUSEBUTTONUP;
    Push(button);
    Frame(*gl->window);
    EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlWindowTest, MouseEventsSdlMakesFromATouchAreDropped) {
    REQUIRE_GL(gl);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 5;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Push(finger);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // SDL marks the mouse events it makes from touches with this id. The touch also arrives as a
    // finger event, so letting these through would report one tap twice. The position check below
    // would show a leaked motion, the button check a leaked press.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 48;
    motion.motion.y = 48;
    Push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.which = SDL_TOUCH_MOUSEID;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 48;
    button.button.y = 48;
    Push(button);
    Frame(*gl->window);
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_NE(input.mousePosition(), glm::vec3(48.0f, kSize - 48.0f, 0.0f));
    finger.type = SDL_FINGERUP;
    Push(finger);
    // The which field keeps the touch id from the press, so the release has to be dropped as well.
    button.type = SDL_MOUSEBUTTONUP;
    Push(button);
    Frame(*gl->window);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(SdlWindowTest, TypedTextAndWheelArrive) {
    REQUIRE_GL(gl);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; snprintf keeps within it and ends it with a zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ok");
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    // With the normal direction the sign passes unchanged, so -2 arrives as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    // Text, wheel and key wait in the queue together and a single Poll must read all three. Delete
    // must add nothing to the typed string.
    Key(SDLK_DELETE, true);
    Frame(*gl->window);
    EXPECT_EQ(input.inputString(), "ok");
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f, -2.0f));
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::Delete));
}

TEST_F(SdlWindowTest, MinimisingAndLosingFocus) {
    REQUIRE_GL(gl);
    // No release is ever sent for this key, so only the window events below can let it go.
    // Minimising alone must leave it held; losing focus must not.
    Key(SDLK_a, true);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(window);
    Frame(*gl->window);
    EXPECT_TRUE(gl->window->minimized());
    EXPECT_TRUE(input.GetKey(Engine::KeyCode::A));

    window.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(window);
    // Restoring and losing focus reach the same Poll, and both must take effect.
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(window);
    Frame(*gl->window);
    EXPECT_FALSE(gl->window->minimized());
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::A)) << "keys held when focus goes are released";
}

// A virtual game controller plugged in and pressed as a person would: its face buttons,
// Start, Back and D-pad arrive as pad keys, its stick as the stick, and unplugging it lifts all.
TEST_F(SdlWindowTest, AControllersButtonsArriveAsPadKeys) {
    REQUIRE_GL(gl);
    // The offscreen window never has the keyboard focus, and SDL keeps a controller's input
    // from windows without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Frame(*gl->window);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Frame(*gl->window);  // the window opens the controller it was told of

    const std::pair<SDL_GameControllerButton, Engine::KeyCode> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, Engine::KeyCode::PadA},
        {SDL_CONTROLLER_BUTTON_B, Engine::KeyCode::PadB},
        {SDL_CONTROLLER_BUTTON_START, Engine::KeyCode::PadStart},
        {SDL_CONTROLLER_BUTTON_BACK, Engine::KeyCode::PadBack},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Engine::KeyCode::PadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Engine::KeyCode::PadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Engine::KeyCode::PadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Engine::KeyCode::PadRight},
    };
    for (const auto& [button, key] : buttons) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, 1), 0) << SDL_GetError();
        Frame(*gl->window);
        EXPECT_TRUE(input.GetKeyDown(key)) << static_cast<int>(key);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, 0), 0);
        Frame(*gl->window);
        EXPECT_TRUE(input.GetKeyUp(key)) << static_cast<int>(key);
    }
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    Frame(*gl->window);
    EXPECT_NEAR(input.controllerStick().x, 1.0f, 1e-3f);
    EXPECT_TRUE(input.GetKey(Engine::KeyCode::PadLeft));

    SDL_JoystickClose(joystick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Frame(*gl->window);
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::PadLeft)) << "an unplugged controller holds nothing";
    EXPECT_EQ(input.controllerStick(), glm::vec2(0.0f));
}

TEST_F(SdlWindowTest, TheKeypadsEnterArrives) {
    REQUIRE_GL(gl);
    Key(SDLK_KP_ENTER, true);
    Frame(*gl->window);
    EXPECT_TRUE(input.GetKeyDown(Engine::KeyCode::KeypadEnter));
    Key(SDLK_KP_ENTER, false);
    Frame(*gl->window);
}

TEST_F(SdlWindowTest, QuitEventAsksToClose) {
    REQUIRE_GL(gl);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame(*gl->window);
    EXPECT_TRUE(gl->window->closeRequested());
}

}  // namespace
