#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"

namespace Engine {
namespace {

// The first of `keys` that went down this frame, consumed so nobody else acts on it too.
bool TakeKey(Input& input, std::initializer_list<KeyCode> keys) {
    for (const KeyCode key : keys) {
        if (input.GetKeyDown(key)) {
            input.ConsumeKey(key);
            return true;
        }
    }
    return false;
}

Canvas* ScopeOf(std::span<Canvas* const> topmostFirst) {
    for (Canvas* canvas : topmostFirst) {
        if (canvas->blocksPointer()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

void FocusNavigator::Update(std::span<Canvas* const> topmostFirst, Input& input) {
    Canvas* scope = ScopeOf(topmostFirst);
    const std::vector<ControlPlace> controls = scope != nullptr ? scope->Controls() : std::vector<ControlPlace>{};
    if (controls.empty()) {
        scope_ = nullptr;
        focused_ = nullptr;
        return;
    }
    auto at = std::find_if(controls.begin(), controls.end(),
                           [&](const ControlPlace& control) { return control.view == focused_.get(); });
    if (scope != scope_.get() || at == controls.end()) {
        // A screen that opens focuses its first control (Resume, Retry).
        scope_ = scope;
        at = controls.begin();
        focused_ = const_cast<View*>(at->view);
    }
    const PointerState pointer = input.primaryPointer();
    if (input.mousePosition() != lastPointer_ || pointer.down || input.touchCount() > 0) {
        ringShown_ = false;  // the player went back to the pointer
    }
    lastPointer_ = input.mousePosition();
    if (input.captured()) {
        return;  // a screen above every canvas (a video) has the keys
    }

    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    UISlider* slider = at->slider;
    int move = 0;
    if (TakeKey(input, {KeyCode::DownArrow, KeyCode::PadDown}) || (!shift && TakeKey(input, {KeyCode::Tab}))) {
        move = 1;
    } else if (TakeKey(input, {KeyCode::UpArrow, KeyCode::PadUp}) || (shift && TakeKey(input, {KeyCode::Tab}))) {
        move = -1;
    } else if (TakeKey(input, {KeyCode::RightArrow, KeyCode::PadRight})) {
        slider != nullptr ? slider->Nudge(kSliderStep) : void(move = 1);
        ringShown_ = true;
    } else if (TakeKey(input, {KeyCode::LeftArrow, KeyCode::PadLeft})) {
        slider != nullptr ? slider->Nudge(-kSliderStep) : void(move = -1);
        ringShown_ = true;
    } else if (TakeKey(input, {KeyCode::Return, KeyCode::Space, KeyCode::KeypadEnter, KeyCode::PadA})) {
        ringShown_ = true;
        if (at->button != nullptr) {
            at->button->Click();  // may close this screen: nothing of it is read after
        }
        return;
    }
    if (move != 0) {
        ringShown_ = true;
        const auto count = static_cast<std::ptrdiff_t>(controls.size());
        const std::ptrdiff_t index = ((at - controls.begin()) + move + count) % count;
        focused_ = const_cast<View*>(controls[static_cast<std::size_t>(index)].view);
    }
}

std::optional<ScreenRect> FocusNavigator::ring() const {
    const View* view = focused_.get();
    const Canvas* canvas = scope_.get();
    if (!ringShown_ || view == nullptr || canvas == nullptr) {
        return std::nullopt;
    }
    return canvas->ScreenRectOf(*view);
}

}  // namespace Engine
