// The engine's global uniform generator, shared by the whole program on the main thread.
// Start with `Random::value()`, `Random::Range(min, max)`; `InitState(seed)` makes runs reproducible.
#pragma once

#include "engine/random/Pcg32.h"

#include <cstdint>

namespace Engine {

/// Static facade over one PCG32 instance. Not thread-safe: draw only from the main thread.
/// Until `InitState` is called the generator is seeded from the system's entropy source.
class Random {
public:
    Random() = delete;

    /// Re-seeds the global generator; the same seed replays the same draws.
    static void InitState(std::uint64_t seed);

    /// Uniform in [0, 1]; both 0 and 1 can be returned (a grid of 2^24 steps).
    static float value();

    /// Uniform float between min and max, both ends inclusive; either order of the bounds.
    static float Range(float min, float max);

    /// Uniform integer in [min, max); min when max == min; a value in (max, min] when max < min.
    static int Range(int min, int max);

    /// The raw state, for saving and replaying a run.
    static Pcg32::State state();
    static void state_set(const Pcg32::State& state);
};

}  // namespace Engine
