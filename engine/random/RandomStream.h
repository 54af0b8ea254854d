// One stream of uniform draws over a PCG32: floats in [0, 1], inclusive float ranges, integer
// ranges without bias. Start with `Random` (the engine's gameplay stream) or `Random::cosmetic()`.
#pragma once

#include <cstdint>

#include "engine/random/Pcg32.h"

namespace Engine {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t stream = Pcg32::kDefaultStream) : stream_(stream) {}

    /// Re-seeds; the same seed replays the same draws.
    void Seed(std::uint64_t seed) { generator_.Seed(seed, stream_); }

    /// Uniform in [0, 1]; both 0 and 1 can be returned (a grid of 2^24 steps).
    float value();
    /// Uniform float between min and max, both ends inclusive; either order of the bounds.
    float Range(float min, float max);
    /// Uniform integer in [min, max); min when max == min; a value in (max, min] when max < min.
    int Range(int min, int max);

    /// The raw state, for saving and replaying a run.
    const Pcg32::State& state() const { return generator_.state(); }
    void state_set(const Pcg32::State& state) { generator_.state_set(state); }

private:
    std::uint64_t stream_;
    Pcg32 generator_;
};

}  // namespace Engine
