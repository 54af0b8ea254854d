// Detects circles drawn with one finger (touch mode) or the held mouse button (pointer mode)
// and calls `onGestureDone` from the second circle of one continuous stroke on. Start with
// `AddComponent<CircularGesture>()` and `onGestureDone_set`; it tests once per frame.
//
// A circle is a path longer than a quarter of (screen width + height) whose segments add up to
// less than an eighth of it; a turn sharper than a right angle between two segments starts over.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/input/ICircularGesture.h"

namespace Quor::AInput {

class CircularGesture final : public Engine::Behaviour, public ICircularGesture {
public:
    /// Circles in one stroke before the callback fires.
    static constexpr int NUMS_OF_CIRCLES_TO_SHOW = 2;
    /// A new point is taken only this far from the last one, pixels.
    static constexpr float kMinPointDistance = 10.0f;

    CircularGesture();
    CircularGesture(const CircularGesture& other);

    const Callback& onGestureDone() const override { return onGestureDone_; }
    void onGestureDone_set(Callback callback) override { onGestureDone_ = std::move(callback); }

    /// Touch mode reads the single touch (phones); pointer mode the mouse (desktop, the default).
    bool touchMode() const { return touchMode_; }
    void touchMode_set(bool value) { touchMode_ = value; }

    /// Runs the circle test on this frame's input; true when a gesture completed.
    bool IsGestureDone();

    int gestureCount() const { return mGestureCount; }
    const std::vector<glm::vec2>& points() const { return mGestureDetector; }

protected:
    void Update() override;

private:
    void ResetStroke();

    std::vector<glm::vec2> mGestureDetector;
    glm::vec2 mGestureSum{0.0f};
    float mGestureLength = 0.0f;
    int mGestureCount = 0;
    Callback onGestureDone_;
    bool touchMode_ = false;
};

}  // namespace Quor::AInput
