/*
 * Runs the hidden menu as a state machine, one step per Show call. StepCheck moves through the
 * unlock steps as the expected number of fingers is held still, ButtonCheck waits for the "+"
 * button, and DrawMenu draws the open menu until CloseDevMode is called. The steps and the button
 * share prevTouching_, which makes one long hold count once, even across a change of state.
 */
#include "framework/dev/DevPanel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"

namespace Quor::Dev {

DevPanel::DevPanel(IGameDevPanel* gameDevPanel, float width, float height, bool easyMode, bool buttonDown,
                   UnlockSequence unlockSequence)
    : originalWidth_(width), originalHeight_(height), logPanel_(width, height), easyMode_(easyMode),
      buttonDown_(buttonDown), gameDevPanel_(gameDevPanel), unlockSequence_(unlockSequence) {
    // The pointer is stored without ownership, so the object must outlive this panel.
    if (gameDevPanel == nullptr) {
        throw std::invalid_argument("gameDevPanel");
    }
    // StepCheck tests for one still finger first and takes it as a reset, so a step with a count
    // of one could never be passed.
    if (std::any_of(unlockSequence.begin(), unlockSequence.end(), [](int count) { return count < 2; })) {
        throw std::invalid_argument("unlockSequence");
    }
    if (easyMode) {
        state_ = State::ShowButton;
    }
}

bool DevPanel::AreTouchs(const Engine::Input& input, int count) {
    if (input.touchCount() != count) {
        return false;
    }
    // A single moving, beginning or ending touch is enough to fail the test.
    return std::all_of(input.touches().begin(), input.touches().end(),
                       [](const Engine::Touch& touch) { return touch.phase == Engine::TouchPhase::Stationary; });
}

void DevPanel::Show() { Show(Engine::DebugGui::Current(), Engine::Input::Current()); }

void DevPanel::Show(Engine::DebugGui& gui, const Engine::Input& input) {
    switch (state_) {
        case State::Lock: StepCheck(gui, input, unlockSequence_[0], State::FirstUnlock); break;
        case State::FirstUnlock: StepCheck(gui, input, unlockSequence_[1], State::SecondUnlock); break;
        case State::SecondUnlock: StepCheck(gui, input, unlockSequence_[2], State::ThirdUnlock); break;
        case State::ThirdUnlock: StepCheck(gui, input, unlockSequence_[3], State::ShowButton); break;
        case State::ShowButton: ButtonCheck(gui, input); break;
        case State::DevMode: DrawMenu(gui); break;
    }
}

void DevPanel::StepCheck(Engine::DebugGui& gui, const Engine::Input& input, int count, State next) {
    if (state_ != State::Lock) {
        const glm::vec2 screen = gui.screenSize();
        // Cut to whole pixels: a screen 1290 wide gives 64, not 64.5.
        const float w = static_cast<float>(static_cast<int>(screen.x * 0.05f));
        const float h = static_cast<float>(static_cast<int>(screen.y * 0.05f));
        const char* mark = state_ == State::FirstUnlock ? stateMark1 : state_ == State::SecondUnlock ? stateMark2 : stateMark3;
        gui.Label({screen.x - w, screen.y - h, w, h}, mark);
    }
    if (AreTouchs(input, 1)) {
        state_ = State::Lock;
    } else if (AreTouchs(input, count)) {
        // Advances only on the first pass of a hold. With the sequence 3, 2, 4, 2, three fingers
        // reach FirstUnlock; the next pass expects two, so the same three fingers clear the flag
        // and a later two-finger hold counts as new. Two equal counts in a row would need a pass
        // without that hold between them.
        if (!prevTouching_) {
            state_ = next;
        }
        prevTouching_ = true;
    } else {
        prevTouching_ = false;
    }
}

void DevPanel::ButtonCheck(Engine::DebugGui& gui, const Engine::Input& input) {
    const glm::vec2 screen = gui.screenSize();
    const float w = static_cast<float>(static_cast<int>(screen.x * 0.1f));
    const float h = static_cast<float>(static_cast<int>(screen.y * 0.1f));
    if (gui.Button({0.0f, buttonDown_ ? screen.y - h : 0.0f, w, h}, "+")) {
        state_ = State::DevMode;
    } else if (AreTouchs(input, 2)) {
        // The flag is still set from the last unlock step, so the two-finger hold that brought up
        // the button does not lock it again. Only a fresh hold does, and in easy mode the button
        // stays.
        if (!prevTouching_) {
            state_ = easyMode_ ? State::ShowButton : State::Lock;
        }
        prevTouching_ = true;
    } else {
        prevTouching_ = false;
    }
}

void DevPanel::DrawMenu(Engine::DebugGui& gui) {
    const glm::vec2 screen = gui.screenSize();
    // Worked out in each pass, so a resized window is followed: 1280x720 over a 640x360 layout
    // gives 2 on both axes.
    scale_ = {screen.x / originalWidth_, screen.y / originalHeight_, 1.0f};
    const glm::vec2 remembered = gui.scale();
    gui.scale_set({scale_.x, scale_.y});
    gameDevPanel_->OnGUIRender();
    logPanel_.Draw(gui);
    // Puts back the caller's scale, so whatever is drawn later in the pass is not enlarged too.
    gui.scale_set(remembered);
}

void DevPanel::CloseDevMode() { state_ = easyMode_ ? State::ShowButton : State::Lock; }

}  // namespace Quor::Dev
