/*
 * Covers MathUtil from reductions over arrays and number theory to coordinate conversion, random
 * points and vector geometry. Expected values are worked out by hand and lean towards limits:
 * empty input, overflow, negative arguments and touching shapes. Exact comparison is used where
 * the arithmetic is exact, and a tolerance where roots or trigonometry round. The random checks
 * seed the engine first and then assert bounds rather than values.
 */
#include "framework/utils/MathUtil.h"

#include "engine/random/Random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <vector>

namespace {

using Quor::Utils::MathUtil;
using Quor::Utils::Rect;

TEST(MathUtilReductions, SumsInTheirOwnType) {
    const std::vector<int> ints{1, 2, 3, 4};
    EXPECT_EQ(MathUtil::Sum(ints), 10);
    // The two numbers are the first and last index, both included: 2 + 3 = 5. A last index past
    // the end is cut back, giving 2 + 3 + 4 = 9.
    EXPECT_EQ(MathUtil::Sum(ints, 1, 2), 5);
    EXPECT_EQ(MathUtil::Sum(ints, 1, 99), 9);
    EXPECT_EQ(MathUtil::Sum(ints, 1), 9);
    // A last index before the first means an empty range, and so does a first index equal to the
    // size; only a negative start throws.
    EXPECT_EQ(MathUtil::Sum(ints, 3, 1), 0);
    EXPECT_EQ(MathUtil::Sum(ints, 4), 0);
    EXPECT_THROW(MathUtil::Sum(ints, -1), std::out_of_range);
    EXPECT_EQ(MathUtil::Sum(std::vector<std::int16_t>{32767, 1}), -32768);  // wraps at 16 bits
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    EXPECT_EQ(MathUtil::Sum(std::vector<int>{2147483647, 1}), -2147483647 - 1);
    EXPECT_EQ(MathUtil::Sum(std::vector<std::int64_t>{1LL << 40, 1LL << 40}), 1LL << 41);
    EXPECT_FLOAT_EQ(MathUtil::Sum(std::vector<float>{0.5f, 0.25f}), 0.75f);
    EXPECT_EQ(MathUtil::Sum(std::vector<float>{}), 0.0f);
}

TEST(MathUtilReductions, ProductsOfArraysAndSequences) {
    EXPECT_FLOAT_EQ(MathUtil::Product(std::vector<int>{2, 3, 4}), 24.0f);
    EXPECT_FLOAT_EQ(MathUtil::Product(std::vector<std::int16_t>{-2, 3}), -6.0f);
    EXPECT_FLOAT_EQ(MathUtil::Product(std::vector<std::int64_t>{1LL << 40, 4}), 4398046511104.0f);
    // An empty vector gives NaN, whereas an empty list, walked as a sequence, gives the neutral
    // factor 1.
    EXPECT_TRUE(std::isnan(MathUtil::Product(std::vector<float>{})));
    EXPECT_EQ(MathUtil::Product(std::list<float>{}), 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::Product(std::list<float>{0.5f, 8.0f}), 4.0f);
}

TEST(MathUtilReductions, AveragesAndExtremes) {
    EXPECT_FLOAT_EQ(MathUtil::Average(std::vector<int>{1, 2}), 1.5f);
    EXPECT_FLOAT_EQ(MathUtil::Average(std::vector<std::int64_t>{1, 2, 6}), 3.0f);
    // The average is a float even for integer input, so empty input can give NaN.
    EXPECT_TRUE(std::isnan(MathUtil::Average(std::vector<std::int16_t>{})));
    EXPECT_FLOAT_EQ(MathUtil::Average(1.0f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(MathUtil::Average(1.0f, 2.0f, 6.0f), 3.0f);
    EXPECT_FLOAT_EQ(MathUtil::Average(1.0f, 2.0f, 3.0f, 6.0f), 3.0f);
    EXPECT_EQ(MathUtil::Min(std::vector<float>{3, -1, 2}), -1.0f);
    EXPECT_EQ(MathUtil::Max(std::vector<float>{3, -1, 2}), 3.0f);
    // Empty float input gives NaN; integer types have no such value and give 0.
    EXPECT_TRUE(std::isnan(MathUtil::Min(std::vector<float>{})));
    EXPECT_TRUE(std::isnan(MathUtil::Max(std::vector<float>{})));
    EXPECT_EQ(MathUtil::Min(std::vector<int>{}), 0);
    EXPECT_EQ(MathUtil::Max(std::vector<std::int64_t>{}), 0);
    EXPECT_EQ(MathUtil::Max(std::vector<std::int16_t>{-5, -7}), -5);
    EXPECT_EQ(MathUtil::Min(std::vector<int>{4, 9, -3}), -3);
    EXPECT_EQ(MathUtil::Max(3u, 7u), 7u);
}

TEST(MathUtilNumberTheory, Primes) {
    const std::int64_t primes[] = {2, 3, 5, 7, 97, 7919, 2147483647};
    // 9, 25 and 49 are squares of primes and catch a divisor search that stops short of the root.
    // The last value is 3 * 715827883 and lies beyond 32 signed bits.
    const std::int64_t composites[] = {-7, 0, 1, 4, 9, 25, 49, 7917, 2147483649LL};
    for (const std::int64_t p : primes) {
        EXPECT_TRUE(MathUtil::IsPrime(p)) << p;
    }
    for (const std::int64_t c : composites) {
        EXPECT_FALSE(MathUtil::IsPrime(c)) << c;
    }
}

TEST(MathUtilNumberTheory, DivisorsAndMultiples) {
    // The divisor is returned without a sign, whichever argument is negative.
    EXPECT_EQ(MathUtil::GCD(-12, 18), 6);
    EXPECT_EQ(MathUtil::GCD(7, 0), 7);
    EXPECT_EQ(MathUtil::GCD(0, -7), 7);
    EXPECT_EQ(MathUtil::GCD(0, 0), 0);
    // 2^40 is 4 * 2^38, and 4 and 3 share no factor, so 2^38 remains; it needs 64-bit arithmetic.
    EXPECT_EQ(MathUtil::GCD(std::int64_t{1} << 40, std::int64_t{3} << 38), std::int64_t{1} << 38);
    EXPECT_EQ(MathUtil::LCM(4, 6), 12);
    // GCD(0, 0) is 0, so this case must not end in a division by zero.
    EXPECT_EQ(MathUtil::LCM(0, 0), 0);
    // Unlike GCD, the multiple keeps the sign of the product: -24 / 2 = -12.
    EXPECT_EQ(MathUtil::LCM(-4, 6), -12);
    EXPECT_TRUE(MathUtil::IsRelativelyPrime(std::int16_t{8}, std::int16_t{15}));
    EXPECT_FALSE(MathUtil::IsRelativelyPrime(12, 18));
    EXPECT_TRUE(MathUtil::IsRelativelyPrime(std::int64_t{-9}, std::int64_t{10}));
    EXPECT_EQ(MathUtil::FactorsOf(12), (std::vector<int>{1, 2, 3, 4, 6, 12}));
    EXPECT_EQ(MathUtil::FactorsOf(16), (std::vector<int>{1, 2, 4, 8, 16}));
    // Negative numbers are factored by magnitude, and the factors come back in ascending order.
    EXPECT_EQ(MathUtil::FactorsOf(-7), (std::vector<int>{1, 7}));
    EXPECT_TRUE(MathUtil::FactorsOf(0).empty());
    EXPECT_EQ(MathUtil::FactorsOf(2147483647), (std::vector<int>{1, 2147483647}));
    // The magnitude of the lowest int does not fit in an int, so it is refused.
    EXPECT_THROW(MathUtil::FactorsOf(-2147483647 - 1), std::out_of_range);
    EXPECT_EQ(MathUtil::CommonFactorsOf(12, 18), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(MathUtil::CommonFactorsOf(-12, 18), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_TRUE(MathUtil::CommonFactorsOf(0, 18).empty());
}

// One case with its result already computed; the name is printed on failure to tell the rows
// apart.
struct FactorialRow {
    const char* name;
    std::int64_t actual;
    std::int64_t expected;
};

TEST(MathUtilNumberTheory, Factorials) {
    // Falling(5, 2) is 5 * 4 = 20 and Rising(3, 2) is 3 * 4 = 12; dividing the latter by 2! gives
    // RisingBinCoef 6.
    const FactorialRow rows[] = {
        {"0!", MathUtil::Factorial(0), 1},
        {"5!", MathUtil::Factorial(5), 120},
        {"20!", MathUtil::Factorial(20), 2432902008176640000LL},
        {"Falling(5, 2)", MathUtil::FallingFactorial(5, 2), 20},
        {"Falling(5, 5)", MathUtil::FallingFactorial(5, 5), 120},
        {"Falling(5, 0)", MathUtil::FallingFactorial(5, 0), 1},
        {"Rising(3, 2)", MathUtil::RisingFactorial(3, 2), 12},
        {"Rising(3, 0)", MathUtil::RisingFactorial(3, 0), 1},
        {"BinCoef(5, 2)", MathUtil::BinCoef(5, 2), 10},
        {"BinCoef(5, 0)", MathUtil::BinCoef(5, 0), 1},
        {"BinCoef(20, 10)", MathUtil::BinCoef(20, 10), 184756},
        {"RisingBinCoef(3, 2)", MathUtil::RisingBinCoef(3, 2), 6},
        {"RisingBinCoef(3, 0)", MathUtil::RisingBinCoef(3, 0), 1},
        // 66! and beyond wrap to 0 in 64 bits: the division by a zero factorial gives 0.
        {"Falling(70, 1)", MathUtil::FallingFactorial(70, 1), 0},
        {"Factorial(100000)", MathUtil::Factorial(100000), 0},
    };
    for (const FactorialRow& row : rows) {
        EXPECT_EQ(row.actual, row.expected) << row.name;
    }
    // Taking three factors down from 2 is out of range, as is a rising product that starts at 0.
    EXPECT_THROW(MathUtil::FallingFactorial(2, 3), std::out_of_range);
    EXPECT_THROW(MathUtil::RisingFactorial(0, 3), std::out_of_range);
}

TEST(MathUtilCoordinates, ConversionsBothWays) {
    // The arguments act as full axes, not half axes: pi * sqrt((2*2 + 2*2) / 2) = 2 pi. The next
    // line gives pi * sqrt((9 + 1) / 2).
    EXPECT_NEAR(MathUtil::ApproxCircumOfEllipse(2, 2), 2 * MathUtil::PI, 1e-6f);
    EXPECT_NEAR(MathUtil::ApproxCircumOfEllipse(3, 1), MathUtil::PI * std::sqrt(5.0f), 1e-5f);
    // The angle comes first and the radius second, so a quarter turn at radius 2 lands on (0, 2).
    const glm::vec2 flat = MathUtil::SphericalToCartesian(glm::vec2(MathUtil::PI_2, 2));
    EXPECT_NEAR(flat.x, 0, 1e-6f);
    EXPECT_NEAR(flat.y, 2, 1e-6f);
    const glm::vec2 back = MathUtil::CartesianToSpherical(glm::vec2(-1, 0));
    EXPECT_EQ(back.x, 0.0f);  // atan of the quotient: the opposite direction
    EXPECT_EQ(back.y, 1.0f);
    const glm::vec3 round = MathUtil::SphericalToCartesian(
        MathUtil::CartesianToSpherical(glm::vec3(1, 2, 3)));
    EXPECT_NEAR(round.x, 1, 1e-5f);
    EXPECT_NEAR(round.y, 2, 1e-5f);
    EXPECT_NEAR(round.z, 3, 1e-5f);
}

TEST(MathUtilCoordinates, RandomPointsStayWithinTheirRadii) {
    // A fixed seed keeps the 500 rounds repeatable; the 1e-5 margins allow for float rounding in
    // the lengths.
    Engine::Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        const float flat = glm::length(MathUtil::RandomCircle2D(1.0f, 2.0f));
        ASSERT_GE(flat, 1.0f - 1e-5f);
        ASSERT_LE(flat, 2.0f + 1e-5f);
        ASSERT_LE(glm::length(MathUtil::RandomCircle(3.0f)), 3.0f + 1e-5f);
        const float shell = glm::length(MathUtil::RandomCircle(1.0f, 2.0f));
        ASSERT_GE(shell, 1.0f - 1e-5f);
        ASSERT_LE(shell, 2.0f + 1e-5f);
        // The second argument is a relative spread: 100 plus or minus 20 percent.
        const float factor = MathUtil::RandomFactor(100.0f, 0.2f);
        ASSERT_GE(factor, 80.0f);
        ASSERT_LE(factor, 120.0f);
    }
    const glm::vec3 scale = MathUtil::RandomScale(1.0f, 0.5f);
    EXPECT_EQ(scale.x, scale.z);
}

TEST(MathUtilGeometry, WholeVectorLimit) {
    const glm::vec3 lo(0), hi(1);
    // Limiting acts on the whole vector: y = 0.5 is not below the low corner, so the vector is
    // returned as it is, even with x and z outside.
    EXPECT_EQ(MathUtil::Limit(lo, hi, glm::vec3(-1, 0.5f, -1)), glm::vec3(-1, 0.5f, -1));
    EXPECT_EQ(MathUtil::Limit(lo, hi, glm::vec3(-1, -2, 0)), lo);
    EXPECT_EQ(MathUtil::Limit(lo, hi, glm::vec3(2, 1, 3)), hi);
    // Both comparisons accept equality and need it to hold in all three components, so one larger
    // y is enough to fail.
    EXPECT_TRUE(MathUtil::Less(glm::vec3(1), glm::vec3(1)));
    EXPECT_FALSE(MathUtil::Less(glm::vec3(1, 2, 1), glm::vec3(1)));
    EXPECT_TRUE(MathUtil::Great(glm::vec3(1), glm::vec3(1)));
    EXPECT_FALSE(MathUtil::Great(glm::vec3(1, 0, 1), glm::vec3(1)));
}

TEST(MathUtilGeometry, LerpsClampAndProjections) {
    // The factor is clamped to 0..1: 2.0 gives the end point and -1.0 the start.
    EXPECT_EQ(MathUtil::Lerp(glm::vec4(0), glm::vec4(1, 0.5f, 0, 1), 2.0f), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(MathUtil::Lerp(glm::vec2(0), glm::vec2(4), -1.0f), glm::vec2(0));
    EXPECT_EQ(MathUtil::Lerp(glm::vec3(0), glm::vec3(4), 0.25f), glm::vec3(1));
    EXPECT_EQ(MathUtil::Multi(glm::vec3(1, 2, 3), glm::vec3(2)), glm::vec3(2, 4, 6));
    EXPECT_EQ(MathUtil::Multi(glm::vec2(1, 2), glm::vec2(3, 4)), glm::vec2(3, 8));
    EXPECT_TRUE(MathUtil::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3)));
    // The two z values differ by only about 5e-7, yet the default tolerance already tells them
    // apart.
    EXPECT_FALSE(MathUtil::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.0000005f)));
    // The tolerance is held against the squared distance: 0.1 * 0.1 = 0.01 is within 0.011, though
    // 0.1 itself is not.
    EXPECT_TRUE(MathUtil::Approximately(glm::vec3(0), glm::vec3(0.1f, 0, 0), 0.011f));
    EXPECT_TRUE(MathUtil::CheckIntersect(glm::vec3(0), 1, glm::vec3(3, 0, 0), 2));  // touching
    EXPECT_FALSE(MathUtil::CheckIntersect(glm::vec3(0), 1, glm::vec3(3.01f, 0, 0), 2));
    EXPECT_EQ(MathUtil::ProjectOnPlane(glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)), glm::vec3(1, 0, 3));
    // The normal is not normalised, so its length counts: the dot product is 4, and y becomes 2 -
    // 4 * 2 = -6. Pass unit vectors for a true projection.
    EXPECT_EQ(MathUtil::ProjectOnPlane(glm::vec3(1, 2, 3), glm::vec3(0, 2, 0)), glm::vec3(1, -6, 3));
    // The same holds for the axis: the dot product 6 times 2 gives 12.
    EXPECT_EQ(MathUtil::ProjectOnAxis(glm::vec3(1, 2, 3), glm::vec3(0, 0, 2)), glm::vec3(0, 0, 12));
}

TEST(MathUtilGeometry, RectanglesAndPlanarRotation) {
    // The rectangle spans (1, 2) to (11, 22); the first two offsets move the low corner to (0, 0),
    // the last two the high corner to (14, 26).
    const Rect stretched = MathUtil::StretchRect(Rect{1, 2, 10, 20}, -1, -2, 3, 4);
    EXPECT_EQ(stretched, Rect::MinMaxRect(0, 0, 14, 26));
    // Only x and y matter: the way from the first point to the second is straight up, so the x
    // axis turns onto y despite the difference in z.
    const glm::quat turn = MathUtil::Rotation2D(glm::vec3(1, 1, 0), glm::vec3(1, 3, 5));
    const glm::vec3 turned = turn * glm::vec3(1, 0, 0);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
    EXPECT_NEAR(turned.z, 0, 1e-6f);
}

}  // namespace
