/*
 * Keeps two generators for the whole program and forwards the static calls to the gameplay one,
 * leaving cosmetic draws on their own sequence. Each is created and seeded on first use, so no
 * start-up order matters.
 */
#include "engine/random/Random.h"

#include <random>

namespace Engine {

namespace {

/// Stream selector of the cosmetic generator: same seed, an independent sequence.
constexpr std::uint64_t kCosmeticStream = 0x5bd1e9955bd1e995ULL;

// Each draw gives 32 bits; two of them fill the 64-bit seed.
std::uint64_t EntropySeed() {
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32u) | entropy();
}

RandomStream& Gameplay() {
    static RandomStream stream = [] {
        RandomStream seeded;
        seeded.Seed(EntropySeed());
        return seeded;
    }();
    return stream;
}

RandomStream& Cosmetic() {
    static RandomStream stream = [] {
        RandomStream seeded(kCosmeticStream);
        seeded.Seed(EntropySeed());
        return seeded;
    }();
    return stream;
}

}  // namespace

// One seed serves both, since their stream selectors already keep the sequences apart.
void Random::InitState(std::uint64_t seed) {
    Gameplay().Seed(seed);
    Cosmetic().Seed(seed);
}

float Random::value() { return Gameplay().value(); }

float Random::Range(float min, float max) { return Gameplay().Range(min, max); }

int Random::Range(int min, int max) { return Gameplay().Range(min, max); }

// Covers the gameplay stream only; saving and restoring leaves the cosmetic one untouched.
Pcg32::State Random::state() { return Gameplay().state(); }

void Random::state_set(const Pcg32::State& state) { Gameplay().state_set(state); }

RandomStream& Random::cosmetic() { return Cosmetic(); }

}  // namespace Engine
