// The scene's tick signals: a pre-frame signal, fixed 60/30/20/15 Hz signals, and the physics-step
// and post-frame signals its owner fires. Start with `Update`, called once per frame.
//
//   tick.sig15hz.Add<&Effect::Tick>(this);   // runs 15 times a second, with dt = 4/60 s
//   tick.Update(frameTime);                  // owner, once per frame
//   tick.sigPost.Fire(frameTime);            // owner, after all per-frame updates
//
// One accumulator and four counters serve all rate signals, so their cadence stays even over
// frames of any length; a rate signal is always passed its nominal period.
#pragma once

#include <array>

#include "framework/base/Signal.h"

namespace Quor::Base {

class TickControl {
public:
    using TickSignal = Signal<float>;

    /// Length of one sub-step, 1/60 s.
    static constexpr float SubStep = 1.0f / 60.0f;
    /// A frame longer than this (seconds) is a hitch and counts as one sub-step.
    static constexpr float MaxFrameTime = 0.25f;
    /// A backlog longer than this (seconds) is dropped.
    static constexpr float MaxBacklog = 1.0f;

    TickSignal sigPre;    ///< once per fed frame, before any sub-step, with the frame time
    TickSignal sig60hz;   ///< every sub-step
    TickSignal sig30hz;   ///< every 2nd sub-step
    TickSignal sig20hz;   ///< every 3rd sub-step
    TickSignal sig15hz;   ///< every 4th sub-step
    TickSignal sigFixed;  ///< fired by the owner once per physics step, with its length
    TickSignal sigPost;   ///< fired by the owner after all per-frame updates, with the frame time

    /// Feeds one frame's time in seconds: fires `sigPre` and the rate signals that are due.
    /// The first frame after construction only primes the accumulator. Throws
    /// std::invalid_argument for a negative or NaN time.
    void Update(float dt);

    /// Sub-steps counted since the last firing of the 60, 30, 20 and 15 Hz signal.
    const std::array<unsigned, 4>& spans() const { return spans_; }
    /// Time fed in but not yet consumed by sub-steps, seconds.
    float timeacc() const { return timeacc_; }

private:
    void SubStepOnce();

    std::array<unsigned, 4> spans_{};
    float timeacc_ = 0;
    bool primed_ = false;
};

}  // namespace Quor::Base
