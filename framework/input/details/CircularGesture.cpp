/*
 * Collects pointer positions frame by frame and counts a circle when the path is long but ends
 * near its start. Update drives IsGestureDone, which samples, measures and counts; points and
 * count live in members between frames, and ResetStroke drops both.
 */
#include "framework/input/CircularGesture.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/window/Screen.h"

namespace Quor::AInput {

CircularGesture::CircularGesture() = default;

// A copy starts with no stroke and no callback of its own.
CircularGesture::CircularGesture(const CircularGesture& other) : Behaviour(other), touchMode_(other.touchMode_) {}

void CircularGesture::Update() {
    // The detector runs first, so strokes are tracked even while no callback is set.
    if (IsGestureDone() && onGestureDone_) {
        onGestureDone_();
    }
}

void CircularGesture::ResetStroke() {
    mGestureDetector.clear();
    mGestureCount = 0;
}

bool CircularGesture::IsGestureDone() {
    const Engine::Input& input = Engine::Input::Current();
    std::optional<glm::vec2> taken;
    if (touchMode_) {
        if (input.touchCount() != 1) {
            ResetStroke();
        } else {
            const Engine::Touch& touch = input.GetTouch(0);
            if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
                mGestureDetector.clear();
            } else if (touch.phase == Engine::TouchPhase::Moved) {
                taken = touch.position;
            }
        }
    } else {
        if (input.GetMouseButtonUp(0)) {
            ResetStroke();
        } else if (input.GetMouseButton(0)) {
            taken = glm::vec2(input.mousePosition());
        }
    }
    if (taken && (mGestureDetector.empty() || glm::distance(*taken, mGestureDetector.back()) > kMinPointDistance)) {
        mGestureDetector.push_back(*taken);
    }

    const int count = static_cast<int>(mGestureDetector.size());
    // Ten points are needed, which gives eight measured segments.
    if (count <= 9) {
        return false;
    }
    mGestureSum = glm::vec2(0.0f);
    mGestureLength = 0.0f;
    glm::vec2 previous(0.0f);
    // The segment into the newest point is left for the next frame.
    for (int i = 0; i < count - 2; ++i) {
        const glm::vec2 d = mGestureDetector[i + 1] - mGestureDetector[i];
        mGestureLength += glm::length(d);
        mGestureSum += d;
        // A negative dot product means a turn sharper than 90 degrees, which discards the circles
        // counted so far too. The first segment meets a zero vector and always passes.
        if (glm::dot(d, previous) < 0.0f) {
            ResetStroke();
            return false;
        }
        previous = d;
    }
    // On a 1080 by 1920 screen, size is 3000: the path must exceed 750 pixels and its net
    // displacement stay under 375.
    const int size = Engine::Screen::width() + Engine::Screen::height();
    const int quarter = size / 4;
    const int eighth = size / 8;
    if (!(mGestureLength > static_cast<float>(quarter) && glm::length(mGestureSum) < static_cast<float>(eighth))) {
        return false;
    }
    // Only the points go; the count stays, so further circles in the same stroke report again.
    mGestureDetector.clear();
    ++mGestureCount;
    return mGestureCount >= NUMS_OF_CIRCLES_TO_SHOW;
}

}  // namespace Quor::AInput
