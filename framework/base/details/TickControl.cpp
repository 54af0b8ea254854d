/*
 * Turns variable frame times into fixed sub-steps, carrying the remainder in timeacc_. Each frame
 * fires sigPre once, then every sub-step advances the counters that decide which rate signals
 * fire.
 */
#include "framework/base/TickControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Quor::Base {

namespace {
constexpr std::array<unsigned, 4> Divisors{1, 2, 3, 4};
}  // namespace

void TickControl::Update(float dt) {
    // The negated test also rejects NaN.
    if (!(dt >= 0)) {
        throw std::invalid_argument(
            fmt::format("TickControl.Update: frame time must be zero or positive, got {0}", dt));
    }
    if (dt > MaxFrameTime) {
        dt = SubStep;
    }
    // The first accepted call only banks its time; no signal fires.
    if (!primed_) {
        primed_ = true;
        timeacc_ += dt;
        return;
    }
    sigPre.Fire(dt);

    float t = timeacc_ + dt;
    // An excessive backlog is dropped whole, so this frame runs no sub-steps.
    if (t > MaxBacklog) {
        t = 0;
    }
    const auto steps = static_cast<unsigned>(t / SubStep);
    // t / SubStep may round up to the next whole step; never keep a negative remainder.
    timeacc_ = std::max(0.0f, t - static_cast<float>(steps) * SubStep);
    for (unsigned i = 0; i < steps; ++i) {
        SubStepOnce();
    }
}

void TickControl::SubStepOnce() {
    const std::array<TickSignal*, 4> rates{&sig60hz, &sig30hz, &sig20hz, &sig15hz};
    for (std::size_t r = 0; r < rates.size(); ++r) {
        // With divisor 3, every third sub-step fires, passing 3 * SubStep.
        if (++spans_[r] >= Divisors[r]) {
            rates[r]->Fire(static_cast<float>(spans_[r]) * SubStep);
            spans_[r] = 0;
        }
    }
}

}  // namespace Quor::Base
