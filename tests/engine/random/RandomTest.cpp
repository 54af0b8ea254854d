/*
 * Pins down the engine's random numbers: first the Pcg32 generator by itself, then the static
 * Random functions built on such a state. Some tests plant a state whose next value is the lowest
 * or highest, to reach range ends that chance would hardly hit; others draw many values from a
 * fixed seed and so repeat exactly. The state of Random is shared by the whole program, so each
 * test of it seeds or sets the state before it draws.
 */
#include "engine/random/Random.h"
#include "tests/support/EngineRandomStates.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>
#include <set>

namespace {

using Engine::Pcg32;
using Engine::Random;

TEST(Pcg32, MatchesTheReferenceSequence) {
    // Seed 42 and stream 54 are those of the PCG demo program, and the six words are its first
    // outputs, so a slip in any step of the generator shows here.
    Pcg32 generator(42, 54);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t value : expected) {
        EXPECT_EQ(generator.NextUInt(), value);
    }
}

TEST(Pcg32, BoundedStaysBelowTheBound) {
    Pcg32 generator(7);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t value = generator.Bounded(6);
        ASSERT_LT(value, 6u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A bound of zero has no value below it; the result is 0 instead of a division by zero.
    EXPECT_EQ(generator.Bounded(0), 0u);
}

constexpr Pcg32::State kAllOnes = Testing::kNextValueIsOne;
constexpr Pcg32::State kAllZeros = Testing::kNextValueIsZero;

TEST(EngineRandom, ValueReachesBothEnds) {
    Random::state_set(kAllOnes);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::state_set(kAllZeros);
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST(EngineRandom, FloatRangeIsInclusive) {
    Random::state_set(kAllOnes);
    // Compared exactly: rounding in low + (high - low) * value must neither miss the upper end nor
    // pass it.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    Random::state_set(kAllZeros);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const float value = Random::Range(-2.0f, 5.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 5.0f);
    }
}

TEST(EngineRandom, IntRangeExcludesTheUpperEnd) {
    Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Random::Range(2, 5));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(4, 4), 4);
    std::set<int> reversed;
    for (int i = 0; i < 1000; ++i) {
        // With the ends swapped the first argument is still included and the second still left
        // out: 5, 4 and 3, but not 2.
        reversed.insert(Random::Range(5, 2));
    }
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
}

TEST(EngineRandom, FullIntRangeDoesNotOverflow) {
    Random::InitState(5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, too large for an int, so the subtraction needs
        // unsigned or wider arithmetic.
        const int value = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
    }
}

TEST(EngineRandom, SameSeedReplaysAndSavedStateRestores) {
    Random::InitState(1234);
    const float first = Random::value();
    // Saved between the two draws, so putting it back has to give the second value again, not the
    // first.
    const Pcg32::State saved = Random::state();
    const float second = Random::value();
    Random::InitState(1234);
    EXPECT_EQ(Random::value(), first);
    Random::state_set(saved);
    EXPECT_EQ(Random::value(), second);
}

TEST(EngineRandom, CosmeticDrawsHaveTheirOwnStreamThatTheSeedReplays) {
    // Draws the same five gameplay values with a chosen number of cosmetic draws before each. If
    // the streams shared a state, run(3) would shift the gameplay values against run(0).
    const auto run = [](int cosmeticDraws) {
        Random::InitState(99);
        std::vector<float> gameplay;
        std::vector<float> cosmetic;
        for (int i = 0; i < 5; ++i) {
            for (int c = 0; c < cosmeticDraws; ++c) {
                cosmetic.push_back(Random::cosmetic().Range(0.95f, 1.05f));
            }
            gameplay.push_back(Random::value());
        }
        return std::pair(gameplay, cosmetic);
    };
    const auto [quiet, none] = run(0);
    const auto [loud, pitches] = run(3);
    EXPECT_EQ(loud, quiet) << "cosmetic draws leave the gameplay stream alone";
    EXPECT_EQ(run(3).second, pitches) << "the seed replays the cosmetic stream too";
    Random::InitState(99);
    // Both are the first draws after seeding, so a cosmetic stream that merely copied the main one
    // would give equal values.
    EXPECT_NE(Random::cosmetic().value(), Random::value()) << "the two streams differ";
    EXPECT_GE(Random::cosmetic().Range(2, 5), 2);
}

}  // namespace
