/*
 * Runs a clock between zero and a delay, forwards or backwards by the sign of factor times frame
 * time. Update moves and clamps the clock; the queries are computed from the clock and delay.
 */
#include "framework/base/MiniTimer.h"

#include <cmath>
#include <limits>

namespace Quor::Base {

namespace {
// No nonzero magnitude is smaller than this, so "< Epsilon" means exact equality. Clamping in
// Update lands the clock exactly on a bound.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Lower bound first, then upper, so a negative delay gives a defined result.
float Limit(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}
}  // namespace

MiniTimer::MiniTimer(float newDelay) {
    if (newDelay > 0) {
        delay_ = newDelay;
    }
}

void MiniTimer::Restart() { current_ = 0; }

void MiniTimer::Restart(float newDelay) {
    delay_ = newDelay;
    current_ = 0;
}

void MiniTimer::SetFactor(float newFactor) { factor_ = newFactor; }

// The next forward Update finds the timer already finished and returns false.
void MiniTimer::Cancel() { current_ = delay_; }

void MiniTimer::ScaleDown(float scale) {
    if (!Finished()) {
        current_ *= scale;
    }
}

bool MiniTimer::Finished() const { return std::abs(current_ - delay_) < Epsilon; }

bool MiniTimer::Beginning() const { return std::abs(current_) < Epsilon; }

float MiniTimer::Progress() const { return std::abs(delay_) > Epsilon ? current_ / delay_ : 1.0f; }

float MiniTimer::Left() const { return delay_ - current_; }

float MiniTimer::LeftInSeconds() const { return std::trunc(delay_ - current_ - 0.5f); }

bool MiniTimer::Update(float deltaTime) {
    const float d = factor_ * deltaTime;
    const bool forward = d >= 0;
    const bool wasAtEnd = forward ? Finished() : Beginning();
    current_ = Limit(current_ + d, 0, delay_);
    const bool isAtEnd = forward ? Finished() : Beginning();
    // True only on arrival: with delay 1, stepping 0.2 from 0.9 clamps to 1 and returns true; the
    // next step returns false.
    return !wasAtEnd && isAtEnd;
}

}  // namespace Quor::Base
