/*
 * Pins down how EngineRNG turns engine random values into floats, doubles and integers. Tests
 * either force the next engine value to one or zero, or seed the engine and compare draws. The
 * engine state is global, so each test sets it before drawing.
 */
#include "framework/utils/EngineRNG.h"

#include "engine/random/Random.h"
#include "tests/support/EngineRandomStates.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Quor::Utils::EngineRNG;

class EngineRNGTest : public ::testing::Test {
protected:
    // Sets the state for one draw only; drawing advances it, so this is called again before each
    // forced value.
    void NextValueIsOne() { Engine::Random::state_set(Testing::kNextValueIsOne); }
    EngineRNG rng;
};

TEST_F(EngineRNGTest, AnEngineValueOfOneStaysBelowEveryUpperEnd) {
    NextValueIsOne();
    EXPECT_EQ(rng.Next(), 0.9999f);
    NextValueIsOne();
    EXPECT_EQ(rng.NextDouble(), 0.99999999);
    NextValueIsOne();
    EXPECT_EQ(rng.Next(10), 9);
    NextValueIsOne();
    // -3 + trunc(0.99999999 * 10) = -3 + 9 = 6, so the upper bound 7 stays out of reach.
    EXPECT_EQ(rng.Next(-3, 7), 6);
    NextValueIsOne();
    EXPECT_EQ(rng.Next(std::uint32_t{10}), 9u);
    NextValueIsOne();
    EXPECT_EQ(rng.Next(std::uint32_t{5}, std::uint32_t{8}), 7u);
    NextValueIsOne();
    EXPECT_EQ(rng.Next(0xFFFFFFFFu), 4294967252u);  // trunc(0.99999999 * (2^32 - 1))
}

TEST_F(EngineRNGTest, AnEngineValueOfZeroGivesTheLowEnd) {
    Engine::Random::state_set(Testing::kNextValueIsZero);
    EXPECT_EQ(rng.Next(-3, 7), -3);
}

TEST_F(EngineRNGTest, ReversedBoundsGiveValuesAboveTheHighOne) {
    NextValueIsOne();
    EXPECT_EQ(rng.Next(10, 0), 1);  // 10 + trunc(0.99999999 * -10)
    Engine::Random::InitState(17);
    for (int i = 0; i < 500; ++i) {
        // The span is -10, so the truncated offset runs from -9 to 0 and the results from 1 to 10.
        const int value = rng.Next(10, 0);
        ASSERT_GT(value, 0);
        ASSERT_LE(value, 10);
    }
    EXPECT_EQ(rng.Next(4, 4), 4);
    EXPECT_EQ(rng.Next(0), 0);
}

TEST_F(EngineRNGTest, DifferenceWrapsInThirtyTwoBits) {
    // INT_MAX - INT_MIN wraps to -1, so every draw gives low.
    Engine::Random::InitState(8);
    for (int i = 0; i < 50; ++i) {
        // A span of -1 times a factor below one truncates to 0.
        ASSERT_EQ(rng.Next(INT_MIN, INT_MAX), INT_MIN);
    }
}

TEST_F(EngineRNGTest, ReadsOneEngineValuePerDraw) {
    Engine::Random::InitState(21);
    // Reads two values, then restores the seed so that the two draws below consume the same pair
    // in the same order.
    const float v = Engine::Random::value();
    const float w = Engine::Random::value();
    Engine::Random::InitState(21);
    EXPECT_EQ(rng.Next(), v * 0.9999f);
    EXPECT_EQ(rng.NextDouble(), static_cast<double>(w) * 0.99999999);
}

}  // namespace
