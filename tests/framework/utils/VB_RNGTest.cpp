/*
 * Pins the VB-style random generator to known seeds and values, so that a change in its arithmetic
 * shows up at once. A draw steps an integer seed and divides it by a fixed float, and the integer
 * forms scale that same fraction. Seeding, clock seeding and VBNext are then checked through the
 * seed they leave behind.
 */
#include "framework/utils/VB_RNG.h"

#include "framework/utils/RandomUtil.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

using Quor::Utils::RandomUtil;
using Quor::Utils::VB_RNG;

// Floats just above 2^24 are 2 apart, so these bits mean 2^24 + 4 = 16777220. Building it from
// bits keeps the exact comparisons below free of decimal rounding.
const float kDivisor = std::bit_cast<float>(0x4B800002u);

TEST(VB_RNG, SeedZeroGivesTheReferenceSequence) {
    auto rng = RandomUtil::CreateVB_RNG(0.0);
    EXPECT_EQ(rng->seed(), 0);
    const int expectedSeeds[] = {12820163, 6000250, 1792853};
    const float expectedValues[] = {0.7641411f, 0.35764268f, 0.10686234f};
    for (int i = 0; i < 3; ++i) {
        const float value = rng->Next();
        EXPECT_EQ(rng->seed(), expectedSeeds[i]);
        EXPECT_FLOAT_EQ(value, expectedValues[i]);
        EXPECT_EQ(value, static_cast<float>(expectedSeeds[i]) / kDivisor);
    }
}

TEST(VB_RNG, IntegerDrawScalesTheSameStep) {
    // The first draw is about 0.764, so a limit of 10 gives 7.64, cut to 7, and the range 100 to
    // 110 gives 107.
    EXPECT_EQ(RandomUtil::CreateVB_RNG(0.0)->Next(10), 7);
    EXPECT_EQ(RandomUtil::CreateVB_RNG(0.0)->Next(std::uint32_t{10}), 7u);
    EXPECT_EQ(RandomUtil::CreateVB_RNG(0.0)->Next(100, 110), 107);
    EXPECT_DOUBLE_EQ(RandomUtil::CreateVB_RNG(0.0)->NextDouble(), double{0.7641411f});
}

TEST(VB_RNG, SeedingKeepsTheOuterBytes) {
    auto positive = RandomUtil::CreateVB_RNG(1.0);
    // The top sixteen bits of the double 1.0 are 0x3FF0, which appear in the seed moved up by
    // eight bits.
    EXPECT_EQ(positive->seed(), 0x3FF000);
    positive->Next();
    EXPECT_EQ(positive->seed(), 12832451);

    auto negative = RandomUtil::CreateVB_RNG(-1.0);
    EXPECT_EQ(static_cast<std::uint32_t>(negative->seed()), 0xFFBFF000u);
    negative->Next();
    EXPECT_EQ(negative->seed(), 4443843);
}

TEST(VB_RNG, ClockSeedingReplacesOnlyTheMiddleBits) {
    VB_RNG rng(-1.0);  // high byte 0xFF, low byte 0x00
    rng.Randomize();
    // The middle bits depend on the time of the run, so the mask leaves them out of the
    // comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(rng.seed()) & 0xFF0000FFu, 0xFF000000u);
}

TEST(VB_RNG, ZeroRepeatsTheLastValue) {
    VB_RNG rng(-1.0);
    // Zero divides the current seed without stepping it. This seed is negative as a signed int, so
    // the value is negative too.
    EXPECT_EQ(rng.VBNext(0.0f), static_cast<float>(static_cast<std::int32_t>(0xFFBFF000u)) / kDivisor);
    EXPECT_EQ(static_cast<std::uint32_t>(rng.seed()), 0xFFBFF000u);
    const float drawn = rng.VBNext(1.0f);
    const int seed = rng.seed();
    EXPECT_EQ(rng.VBNext(0.0f), drawn);
    EXPECT_EQ(rng.seed(), seed);
}

TEST(VB_RNG, NegativeArgumentReseedsFromItsBits) {
    // The classic Rnd(-1) value (0.224007 with a divisor of 2^24), whatever the seed before.
    VB_RNG a(0.0);
    VB_RNG b(12345.0);
    // Moves b further away from a, so that equal results below must come from the argument.
    b.Next();
    const float fromA = a.VBNext(-1.0f);
    EXPECT_NEAR(fromA, 0.224007f, 1e-6f);
    EXPECT_EQ(b.VBNext(-1.0f), fromA);
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(VB_RNG, ReversedBoundsGiveValuesAboveTheLowOne) {
    auto rng = RandomUtil::CreateVB_RNG(3.0);
    for (int i = 0; i < 500; ++i) {
        // The first bound stays inclusive and the second exclusive when they are reversed, so the
        // results run from 1 to 10.
        const int value = rng->Next(10, 0);
        ASSERT_GT(value, 0);
        ASSERT_LE(value, 10);
    }
    EXPECT_EQ(rng->Next(5, 5), 5);
    EXPECT_EQ(rng->Next(0), 0);
}

TEST(VB_RNG, OutputStaysBelowOneOverTheFullPeriod) {
    VB_RNG rng(0.0);
    float largest = 0.0f;
    // Runs 2^24 steps, enough to reach the top 24-bit seed, 16777215, which still divides to less
    // than one.
    for (int i = 0; i < (1 << 24); ++i) {
        largest = std::max(largest, rng.Next());
    }
    EXPECT_LT(largest, 1.0f);
    EXPECT_EQ(largest, 16777215.0f / kDivisor);
    EXPECT_EQ(rng.seed(), 0);  // full period of 2^24 returns to the start
}

}  // namespace
