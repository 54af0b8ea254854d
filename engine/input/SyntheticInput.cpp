/*
 * Turns scripted gestures into closures and plays them back one batch per poll. Public calls wrap
 * their arguments in an event and append it through Queue to the newest batch in `frames_`; Poll
 * runs the oldest batch in queuing order. NextFrame alone starts a further batch, so the call
 * order decides what lands together.
 */
#include "engine/input/SyntheticInput.h"

#include "engine/input/Input.h"

namespace Engine {

void SyntheticInput::Queue(Event event) {
    if (frames_.empty()) {
        frames_.emplace_back();
    }
    frames_.back().push_back(std::move(event));
}

void SyntheticInput::NextFrame() {
    if (frames_.empty()) {
        // With nothing queued, this stands for the coming poll, so the batch added below is the
        // one after it: `pendingFrames` goes from 0 to 2.
        frames_.emplace_back();
    }
    frames_.emplace_back();
}

void SyntheticInput::KeyDown(KeyCode key) {
    Queue([key](Input& input) { input.FeedKey(key, true); });
}

void SyntheticInput::KeyUp(KeyCode key) {
    Queue([key](Input& input) { input.FeedKey(key, false); });
}

void SyntheticInput::TapKey(KeyCode key) {
    KeyDown(key);
    NextFrame();
    KeyUp(key);
}

void SyntheticInput::PointerDown(const glm::vec2& position, int button) {
    Queue([position, button](Input& input) {
        // Position goes first, so the press is fed with the pointer already in place.
        input.FeedPointer(position);
        input.FeedMouseButton(button, true);
    });
}

void SyntheticInput::PointerMove(const glm::vec2& position) {
    Queue([position](Input& input) { input.FeedPointer(position); });
}

void SyntheticInput::PointerUp(int button) {
    Queue([button](Input& input) { input.FeedMouseButton(button, false); });
}

void SyntheticInput::Scroll(const glm::vec2& notches) {
    Queue([notches](Input& input) { input.FeedScroll(notches); });
}

void SyntheticInput::TypeText(std::string utf8) {
    Queue([utf8 = std::move(utf8)](Input& input) { input.FeedText(utf8); });
}

void SyntheticInput::TouchDown(int fingerId, const glm::vec2& position) {
    Queue([=](Input& input) { input.FeedTouchDown(fingerId, position); });
}

void SyntheticInput::TouchMove(int fingerId, const glm::vec2& position) {
    Queue([=](Input& input) { input.FeedTouchMove(fingerId, position); });
}

void SyntheticInput::TouchUp(int fingerId, const glm::vec2& position) {
    Queue([=](Input& input) { input.FeedTouchUp(fingerId, position); });
}

void SyntheticInput::TouchCancel(int fingerId) {
    Queue([=](Input& input) { input.FeedTouchCancel(fingerId); });
}

void SyntheticInput::Poll(Input& input) {
    if (frames_.empty()) {
        return;
    }
    auto events = std::move(frames_.front());
    // Removed before its events run, so anything queued meanwhile cannot disturb the loop.
    frames_.erase(frames_.begin());
    for (auto& event : events) {
        event(input);
    }
}

}  // namespace Engine
