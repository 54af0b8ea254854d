/*
 * Plays sorted keyframes on the object's transform and View. Play records the resting pose,
 * Advance moves the clock and passes the sampled key to Apply, and Stop puts the recorded pose
 * back. Positions are offsets from rest, while scale and alpha replace the view's own.
 */
#include "engine/ui/ViewAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/View.h"

namespace Engine {

void ViewAnimation::AddKey(const Key& key) {
    // A key goes after those of equal time, so two keys at one time make a jump in the order they
    // were added.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float time, const Key& k) { return time < k.time; });
    keys_.insert(at, key);
}

void ViewAnimation::Play() {
    // A restart keeps the first recording; otherwise the half-animated pose would become the
    // resting one.
    if (!playing_) {
        restPosition_ = transform().localPosition();
        restScale_ = transform().localScale();
        const View* view = GetComponent<View>();
        restAlpha_ = view != nullptr ? view->alpha() : 1.0f;
    }
    playing_ = true;
    elapsed_ = 0.0f;
    if (!keys_.empty()) {
        Apply(Sample(0.0f));
    }
}

void ViewAnimation::Stop() {
    if (playing_) {
        transform().localPosition_set(restPosition_);
        transform().localScale_set(restScale_);
        if (View* view = GetComponent<View>()) {
            view->alpha_set(restAlpha_);
        }
    }
    playing_ = false;
}

ViewAnimation::Key ViewAnimation::Sample(float time) const {
    if (keys_.empty()) {
        return {};
    }
    if (time <= keys_.front().time) {
        return keys_.front();
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // The later key's ease shapes the step. With linear keys at 1 s and 3 s, time 1.5
            // gives u = 0.25.
            const float u = Eased(b.ease, span > 0.0f ? (time - a.time) / span : 1.0f);
            return {time, glm::mix(a.scale, b.scale, u), a.alpha + (b.alpha - a.alpha) * u,
                    glm::mix(a.position, b.position, u), b.ease};
        }
    }
    return keys_.back();
}

void ViewAnimation::Advance(float seconds) {
    if (!playing_) {
        return;
    }
    elapsed_ += seconds;
    if (loop && duration() > 0.0f) {
        // Keeps the overshoot: 2.3 s into a 2 s loop goes on at 0.3 s.
        elapsed_ = std::fmod(elapsed_, duration());
    }
    Apply(Sample(elapsed_));
    if (!loop && elapsed_ >= duration()) {
        // Cleared before the handler runs, so a Play called from it stays in force.
        playing_ = false;
        if (onFinished_) {
            onFinished_();
        }
    }
}

void ViewAnimation::Update() {
    if (autoplayPending_) {
        // Used up even when `autoplay` is off, so switching that on later waits for the next
        // OnEnable.
        autoplayPending_ = false;
        if (autoplay) {
            Play();
            return;  // the first key shows for a whole frame
        }
    }
    Advance(time().unscaledDeltaTime());
}

void ViewAnimation::Apply(const Key& key) {
    transform().localScale_set({key.scale.x, key.scale.y, 1.0f});
    transform().localPosition_set(restPosition_ + glm::vec3(key.position, 0.0f));
    if (View* view = GetComponent<View>()) {
        view->alpha_set(key.alpha);
    }
}

}  // namespace Engine
