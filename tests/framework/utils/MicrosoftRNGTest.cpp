/*
 * Checks a seeded integer generator against literal sequences, then checks the MicrosoftRNG
 * mappings to doubles, floats and bounded integers against numbers derived from the same sequence.
 * Each draw advances the generator, so tests that expect the first value of a seed construct a
 * fresh instance. Other tests run two generators side by side and compare them after equal numbers
 * of draws.
 */
#include "framework/utils/MicrosoftRNG.h"

#include "framework/utils/RandomUtil.h"
#include "framework/utils/details/SubtractiveGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <stdexcept>

namespace {

using Quor::Utils::MicrosoftRNG;
using Quor::Utils::Details::SubtractiveGenerator;

struct SeedRow {
    std::int32_t seed;
    std::int32_t first[5];
    friend void PrintTo(const SeedRow& row, std::ostream* os) { *os << "seed " << row.seed; }
};

class SubtractiveReference : public ::testing::TestWithParam<SeedRow> {};

TEST_P(SubtractiveReference, FirstDrawsMatchThePlatformGenerator) {
    SubtractiveGenerator generator(GetParam().seed);
    for (const std::int32_t expected : GetParam().first) {
        EXPECT_EQ(generator.Next(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SubtractiveReference,
    ::testing::Values(SeedRow{0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
                      SeedRow{1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}}));

// INT_MIN has no positive counterpart in 32 bits, so it is expected to act like INT_MAX.
TEST(SubtractiveGenerator, NegativeSeedsActLikeTheirMagnitude) {
    SubtractiveGenerator negative(-1);
    SubtractiveGenerator positive(1);
    SubtractiveGenerator lowest(INT_MIN);
    SubtractiveGenerator highest(INT_MAX);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(negative.Next(), positive.Next());
        EXPECT_EQ(lowest.Next(), highest.Next());
    }
}

// The span from INT_MIN to INT_MAX exceeds a positive int. Two plain draws on a twin must bring
// both generators back into step, which proves the consumption.
TEST(SubtractiveGenerator, LargeRangesTakeTwoSamples) {
    SubtractiveGenerator wide(7);
    SubtractiveGenerator plain(7);
    const int value = wide.Next(INT_MIN, INT_MAX);
    EXPECT_GE(value, INT_MIN);
    plain.Next();
    plain.Next();
    EXPECT_EQ(wide.Next(), plain.Next());
}

TEST(MicrosoftRNG, DelegatesToThePlatformMappings) {
    MicrosoftRNG rng(0);
    EXPECT_DOUBLE_EQ(rng.NextDouble(), 0.72624326996795985);
    MicrosoftRNG ints(0);
    // The first draw of seed 0 is about 0.726 of the maximum, so 100 gives 72. The second call
    // continues the sequence: 10 + 8.17 is cut to 18.
    EXPECT_EQ(ints.Next(100), 72);
    EXPECT_EQ(ints.Next(10, 20), 18);  // 1755192844 / int.MaxValue = 0.817...
    MicrosoftRNG floats(0);
    EXPECT_EQ(floats.Next(), static_cast<float>(0.72624326996795985));
    MicrosoftRNG unsigned_(0);
    EXPECT_EQ(unsigned_.Next(std::uint32_t{100}), 72u);
    EXPECT_EQ(unsigned_.Next(std::uint32_t{10}, std::uint32_t{20}), 18u);
}

TEST(MicrosoftRNG, KeepsThePlatformRangeChecks) {
    MicrosoftRNG rng(1);
    EXPECT_THROW(rng.Next(-1), std::out_of_range);
    EXPECT_THROW(rng.Next(5, 4), std::out_of_range);
    // Equal bounds are accepted and return that bound; only a reversed pair throws.
    EXPECT_EQ(rng.Next(3, 3), 3);
}

TEST(MicrosoftRNG, CreateRNGIsReproducibleFromItsSeed) {
    auto a = Quor::Utils::RandomUtil::CreateRNG(99);
    auto b = Quor::Utils::RandomUtil::CreateRNG(99);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a->NextDouble(), b->NextDouble());
    }
}

}  // namespace
