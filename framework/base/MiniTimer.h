// A countdown of a fixed delay, advanced by hand, that reports the step at which it runs out.
// Start with `Update`: it returns true exactly once, on the step that reaches the end.
//
//   MiniTimer life(2.0f);
//   if (life.Update(dt)) { DestroySelf(); }   // true on the frame the two seconds are up
//
// A negative factor runs the timer backwards; it then reports the step that reaches zero.
#pragma once

#include <tuple>

#include "framework/base/Fields.h"

namespace Quor::Base {

class MiniTimer {
public:
    /// factor 1, current 0, delay 0: finished from the start.
    MiniTimer() = default;
    /// A countdown of `newDelay` seconds; a delay that is not positive leaves the timer finished.
    explicit MiniTimer(float newDelay);

    /// current = 0.
    void Restart();
    /// delay = `newDelay`, current = 0.
    void Restart(float newDelay);
    void SetFactor(float newFactor);
    /// Finishes the timer at once; no later `Update` reports it.
    void Cancel();
    /// Multiplies the elapsed time by `scale` unless the timer is finished.
    void ScaleDown(float scale);

    /// True when current equals delay.
    bool Finished() const;
    /// True when current is 0.
    bool Beginning() const;
    /// current / delay, or 1 when the delay is 0.
    float Progress() const;
    float Current() const { return current_; }
    float Delay() const { return delay_; }
    float Factor() const { return factor_; }
    /// delay - current.
    float Left() const;
    /// Whole seconds left: (delay - current - 0.5) truncated toward zero.
    float LeftInSeconds() const;

    /// Advances by factor x `deltaTime`, keeping current within [0, delay]; true on the one call
    /// at which the timer reaches its end (its start when running backwards).
    bool Update(float deltaTime);

    static constexpr auto Fields() {
        return std::tuple{Field("factor", &MiniTimer::factor_), Field("current", &MiniTimer::current_),
                          Field("delay", &MiniTimer::delay_)};
    }

private:
    float factor_ = 1;
    float current_ = 0;
    float delay_ = 0;
};

}  // namespace Quor::Base
