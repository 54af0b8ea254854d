#include "engine/random/Random.h"

#include <algorithm>
#include <random>

namespace Engine {

namespace {

Pcg32& Generator() {
    static Pcg32 generator = [] {
        std::random_device entropy;
        const std::uint64_t seed = (std::uint64_t{entropy()} << 32u) | entropy();
        return Pcg32(seed);
    }();
    return generator;
}

constexpr float kTop24 = 16777215.0f;  // 2^24 - 1, so the top step maps exactly to 1

}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }

float Random::value() { return static_cast<float>(Generator().NextUInt() >> 8u) / kTop24; }

float Random::Range(float min, float max) {
    const float t = value();
    if (t == 1.0f) {
        return max;
    }
    // Rounding of min + (max - min) * t may step past an end; keep the draw inside.
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max == min) {
        return min;
    }
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    const auto offset =
        static_cast<std::int64_t>(Generator().Bounded(static_cast<std::uint32_t>(span > 0 ? span : -span)));
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

Pcg32::State Random::state() { return Generator().state(); }

void Random::state_set(const Pcg32::State& state) { Generator().state_set(state); }

}  // namespace Engine
