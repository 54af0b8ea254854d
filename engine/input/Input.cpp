#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {
Input* current = nullptr;

void CheckButton(int button) {
    if (button < 0 || button >= Input::kMouseButtonCount) {
        throw std::out_of_range("mouse button " + std::to_string(button));
    }
}
}  // namespace

InputCapture::InputCapture(std::weak_ptr<int> holds) : holds_(std::move(holds)) {
    if (auto count = holds_.lock()) {
        ++*count;
    }
}

// Gives up this object's own hold first, then takes over the other's without touching the counter:
// the move leaves the other's pointer empty, so its destructor counts nothing down. Without the
// self check, reset would drop the very hold being assigned.
InputCapture& InputCapture::operator=(InputCapture&& other) noexcept {
    if (this != &other) {
        reset();
        holds_ = std::move(other.holds_);
    }
    return *this;
}

// Clearing the pointer after the decrement lets the destructor run this again without lowering the
// count twice.
void InputCapture::reset() {
    if (auto count = holds_.lock()) {
        --*count;
    }
    holds_.reset();
}

InputCapture Input::Capture() { return InputCapture(captures_); }

// The initialiser saves the old current before the body replaces it. With A made and then B, B is
// current, and destroying B makes A current again.
Input::Input() : previousCurrent_(current) { current = this; }

Input::~Input() {
    if (current == this) {
        current = previousCurrent_;
    }
}

Input& Input::Current() {
    if (current == nullptr) {
        throw std::logic_error("no input state exists");
    }
    return *current;
}

bool Input::HasCurrent() { return current != nullptr; }

void Input::Update() {
    AgeFrame();
    for (IInputSource* source : sources_) {
        polling_ = source;
        source->Poll(*this);
    }
    polling_ = nullptr;
}

Input::Feeding::Feeding(Input& input, const InputEvent& event)
    : input_(input), taken_(input.feedDepth_ > 0 || input.exclusive_ == nullptr || input.polling_ == input.exclusive_) {
    if (input_.feedDepth_++ == 0 && taken_) {
        for (const auto& [id, observer] : input_.observers_) {
            observer(event, input_.polling_);
        }
    }
}

int Input::AddFeedObserver(FeedObserver observer) {
    observers_.emplace_back(nextObserverId_, std::move(observer));
    return nextObserverId_++;
}

void Input::RemoveFeedObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Input::AddSource(IInputSource& source) { sources_.push_back(&source); }

void Input::RemoveSource(IInputSource& source) { std::erase(sources_, &source); }

void Input::AgeFrame() {
    if (pointerTaken_ && !RawPrimaryPointer().held) {
        pointerTaken_ = false;  // the press that a control took has ended
    }
    consumed_ &= held_;  // a consumed key shows again once it has gone up
    down_.reset();
    up_.reset();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    // A button pressed and released within one frame was reported as pressed; it lifts now.
    for (int button = 0; button < kMouseButtonCount; ++button) {
        if (releaseNextFrame_[button]) {
            mouseHeld_[button] = false;
            mouseUp_[button] = true;
        }
    }
    releaseNextFrame_.fill(false);
    scrollDelta_ = glm::vec2(0.0f);
    typed_.clear();
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // A finger that went down and up within one frame was reported as began; it ends now, so
    // neither its press nor its lift is lost.
    for (int fingerId : liftNextFrame_) {
        if (Touch* touch = FindTouch(fingerId)) {
            touch->phase = TouchPhase::Ended;
        }
    }
    liftNextFrame_.clear();
}

bool Input::GetMouseButton(int button) const {
    CheckButton(button);
    return !captured() && mouseHeld_[button];
}

bool Input::GetMouseButtonDown(int button) const {
    CheckButton(button);
    return !captured() && mouseDown_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    CheckButton(button);
    return !captured() && mouseUp_[button];
}

PointerState Input::RawPrimaryPointer() const {
    if (mouseHeld_[0] || mouseUp_[0]) {
        return {mouseDown_[0], mouseHeld_[0], mouseUp_[0], mousePosition_};
    }
    if (touches_.empty()) {
        return {};
    }
    const Touch& finger = touches_.front();
    const bool lifted = finger.phase == TouchPhase::Ended || finger.phase == TouchPhase::Canceled;
    return {finger.phase == TouchPhase::Began, !lifted, finger.phase == TouchPhase::Ended, finger.position};
}

const Touch& Input::GetTouch(int index) const {
    // touchCount is 0 during a capture, so every index throws then.
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("touch index " + std::to_string(index) + " of " +
                                std::to_string(touchCount()));
    }
    return touches_[index];
}

void Input::FeedKey(KeyCode key, bool down) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Key, static_cast<int>(key), down));
    if (!feeding) {
        return;
    }
    if (key == KeyCode::None || key == KeyCode::Count) {
        return;
    }
    const std::size_t i = Index(key);
    if (down && !held_[i]) {
        down_[i] = true;
    } else if (!down && held_[i]) {
        up_[i] = true;
    }
    held_[i] = down;
}

void Input::FeedPointer(const glm::vec2& position) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Pointer, 0, false, position));
    if (!feeding) {
        return;
    }
    mousePosition_ = position;
}

void Input::FeedMouseButton(int button, bool down) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Button, button, down));
    if (!feeding) {
        return;
    }
    CheckButton(button);
    if (down && releaseNextFrame_[button]) {
        releaseNextFrame_[button] = false;  // pressed again before the held-back release: still held
        return;
    }
    if (down && !mouseHeld_[button]) {
        mouseDown_[button] = true;
    } else if (!down && mouseHeld_[button]) {
        if (mouseDown_[button]) {
            releaseNextFrame_[button] = true;  // keep the press visible for this whole frame
            return;
        }
        mouseUp_[button] = true;
    }
    mouseHeld_[button] = down;
}

Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& touch) { return touch.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::FeedTouchDown(int fingerId, const glm::vec2& position) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::TouchDown, fingerId, false, position));
    if (!feeding) {
        return;
    }
    touchSeen_ = true;
    if (FindTouch(fingerId) != nullptr) {
        return;  // a repeated down of a finger already down is not a new finger
    }
    if (!multiTouchEnabled_ && !touches_.empty()) {
        return;
    }
    touches_.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::FeedTouchMove(int fingerId, const glm::vec2& position) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::TouchMove, fingerId, false, position));
    if (!feeding) {
        return;
    }
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr || touch->phase == TouchPhase::Ended ||
        touch->phase == TouchPhase::Canceled) {
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

void Input::FeedTouchUp(int fingerId, const glm::vec2& position) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::TouchUp, fingerId, false, position));
    if (!feeding) {
        return;
    }
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (touch->phase == TouchPhase::Began) {
        liftNextFrame_.push_back(fingerId);
    } else {
        touch->phase = TouchPhase::Ended;
    }
}

void Input::FeedTouchCancel(int fingerId) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::TouchCancel, fingerId));
    if (!feeding) {
        return;
    }
    if (Touch* touch = FindTouch(fingerId)) {
        std::erase(liftNextFrame_, fingerId);
        touch->phase = TouchPhase::Canceled;
    }
}

void Input::FeedFocus(bool focused) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Focus, 0, focused));
    if (!feeding) {
        return;
    }
    focused_ = focused;
    if (!focused) {
        ReleaseAll();
    }
}

void Input::FeedControllerStick(const glm::vec2& stick) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Stick, 0, false, stick));
    if (!feeding) {
        return;
    }
    stick_ = glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::FeedControllerShoulder(bool right, bool held) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Shoulder, right ? 1 : 0, held));
    if (!feeding) {
        return;
    }
    shoulders_[right ? 1 : 0] = held;
}

void Input::FeedScroll(const glm::vec2& notches) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Scroll, 0, false, notches));
    if (!feeding) {
        return;
    }
    scrollDelta_ += notches;
}

void Input::FeedText(std::string_view utf8) {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::Text, 0, false, glm::vec2(0.0f), std::string(utf8)));
    if (!feeding) {
        return;
    }
    typed_ += utf8;
}

void Input::ReleaseAll() {
    const Feeding feeding(*this, InputEvent::Of(InputEvent::Kind::ReleaseAll));
    if (!feeding) {
        return;
    }
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        if (held_[i]) {
            FeedKey(static_cast<KeyCode>(i), false);
        }
    }
    for (int button = 0; button < kMouseButtonCount; ++button) {
        FeedMouseButton(button, false);
    }
    for (Touch& touch : touches_) {
        FeedTouchCancel(touch.fingerId);
    }
}

}  // namespace Engine
