// The engine's global uniform generator, shared by the whole program on the main thread, and a
// second stream for cosmetic draws. Start with `Random::value()`, `Random::Range(min, max)`;
// `InitState(seed)` makes runs reproducible.
#pragma once

#include "engine/random/Pcg32.h"
#include "engine/random/RandomStream.h"

#include <cstdint>

namespace Engine {

/// Static facade over two PCG32 streams. Not thread-safe: draw only from the main thread.
/// Until `InitState` is called both are seeded from the system's entropy source.
class Random {
public:
    Random() = delete;

    /// Re-seeds the global generator and the cosmetic stream; the same seed replays both.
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

    /// The stream for draws that must not change the game (sound pitch, particles, effects):
    /// drawing from it, or not, never shifts the draws above, so a seed replays the same game
    /// whether sound and effects are on or off.
    static RandomStream& cosmetic();
};

}  // namespace Engine
