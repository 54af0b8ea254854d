/*
 * Advances the frame clock and guards its settings: setters refuse bad values before storing them,
 * and BeginFrame turns one real frame length into capped, then scaled, game time.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Time::fixedDeltaTime_set(float seconds) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("fixedDeltaTime");
    }
    fixedDeltaTime_ = seconds;
}

void Time::maximumDeltaTime_set(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("maximumDeltaTime");
    }
    maximumDeltaTime_ = seconds;
}

void Time::timeScale_set(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw std::invalid_argument("timeScale");
    }
    timeScale_ = scale;
}

void Time::BeginFrame(float realSeconds) {
    inFrame_ = true;
    realtime_ += realSeconds;
    unscaledDeltaTime_ = std::min(realSeconds, maximumDeltaTime_);
    deltaTime_ = paused() ? 0.0f : unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
}

}  // namespace Engine
