/*
 * Pins the numeric results of the static MathUtil helpers by calling them with literal arguments
 * and comparing against values worked out by hand. Wrapping runs through a parameterised suite,
 * while rounding and turn cases loop over local row tables and stream the row into the failure
 * message. EXPECT_EQ demands equality, and EXPECT_FLOAT_EQ tolerates four units in the last place.
 * Argument order matters when adding cases: Clamp, Wrap and the percentage helpers take the
 * maximum before the minimum, but Limit and ClampAngle take the minimum first. The tests share no
 * mutable state, so their order is free.
 */
#include "framework/utils/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using Quor::Utils::MathUtil;
using Tilt = MathUtil::TiltMode;

// NaN compares unequal even to itself, so results carrying it are checked with std::isnan instead
// of EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathUtilConstants, NamedValuesHoldWhatTheirNamesSay) {
    EXPECT_FLOAT_EQ(MathUtil::COS_PI_3, std::cos(MathUtil::PI / 3));
    EXPECT_FLOAT_EQ(MathUtil::SIN_2PI_3, std::sin(2 * MathUtil::PI / 3));
    EXPECT_FLOAT_EQ(MathUtil::TWO_PI, 2 * MathUtil::PI);
    EXPECT_FLOAT_EQ(MathUtil::THREE_PI_2, 3 * MathUtil::PI_2);
    EXPECT_FLOAT_EQ(MathUtil::PI_16 * 16, MathUtil::PI);
    // Reciprocal pairs are multiplied together, so an error in either literal of a pair moves the
    // product away from 1.
    EXPECT_FLOAT_EQ(MathUtil::SQRT1_2 * MathUtil::SQRT2, 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::LOG2E * MathUtil::LN2, 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::LOG10E * MathUtil::LN10, 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::DEG_TO_RAD * MathUtil::RAD_TO_DEG, 1.0f);
    EXPECT_EQ(MathUtil::B_53, std::int64_t{1} << 53);
    // 2^63 does not fit a signed 64-bit integer, whose maximum is 2^63 - 1, so the shift is done
    // on an unsigned value.
    EXPECT_EQ(MathUtil::B_63, std::uint64_t{1} << 63);
    EXPECT_EQ(MathUtil::B_64_m1, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(MathUtil::MACHINE_SNG_EPSILON, std::numeric_limits<float>::epsilon());
    // One km/h is 1000 m in 3600 s, which gives 0.27778 m/s.
    EXPECT_FLOAT_EQ(MathUtil::KMH2MS, 0.2777778f);
}

// The smallest subnormal itself already counts as non-zero, so among these inputs only the two
// signed zeros pass IsZero. The 1e-40f rows need subnormal support: flushing such values to zero
// would turn them round.
TEST(MathUtilTests, ZeroTestsUseTheSmallestSubnormal) {
    EXPECT_TRUE(MathUtil::IsZero(0.0f));
    EXPECT_TRUE(MathUtil::IsZero(-0.0f));
    EXPECT_FALSE(MathUtil::IsZero(1e-40f));
    EXPECT_FALSE(MathUtil::IsZero(std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(MathUtil::IsNonZero(1e-40f));
    // NaN fails both tests, so IsNonZero must not be replaced by the negation of IsZero.
    EXPECT_FALSE(MathUtil::IsZero(kNaN));
    EXPECT_FALSE(MathUtil::IsNonZero(kNaN));
    EXPECT_TRUE(MathUtil::Approximately(0.1, 0.1));
    EXPECT_FALSE(MathUtil::Approximately(0.1, 0.1000001));
}

TEST(MathUtilTests, FuzzyComparisonsAreStrict) {
    EXPECT_TRUE(MathUtil::FuzzyEqual(1.0f, 1.00005f));
    EXPECT_FALSE(MathUtil::FuzzyEqual(1.0f, 1.0001f));
    // The last flag selects the exclusive form. With false, values within the tolerance also pass;
    // with true, 1.0 is not less than 1.00005 because the gap of 0.00005 is inside the tolerance.
    EXPECT_TRUE(MathUtil::FuzzyLessThan(1.0f, 1.00005f, false));
    EXPECT_FALSE(MathUtil::FuzzyLessThan(1.0f, 1.00005f, true));
    // Here the third argument replaces the default tolerance: the gap of 0.2 exceeds 0.1, so even
    // the exclusive form passes.
    EXPECT_TRUE(MathUtil::FuzzyLessThan(1.0f, 1.2f, 0.1f, true));
    EXPECT_TRUE(MathUtil::FuzzyGreaterThan(1.00005f, 1.0f, false));
    EXPECT_FALSE(MathUtil::FuzzyGreaterThan(1.00005f, 1.0f, true));
    EXPECT_TRUE(MathUtil::IsReal(1.0f));
    EXPECT_FALSE(MathUtil::IsReal(kInf));
    EXPECT_FALSE(MathUtil::IsReal(std::nan("")));
    EXPECT_TRUE(MathUtil::IsPowerOfTwo(std::uint64_t{1} << 40));
    // Zero needs its own exclusion, since the usual bit test x & (x - 1) yields 0 for it as well.
    EXPECT_FALSE(MathUtil::IsPowerOfTwo(0));
    EXPECT_FALSE(MathUtil::IsPowerOfTwo(12));
    // In C++ -3 % 2 is -1, so a test for a remainder equal to 1 would miss negative odd numbers.
    EXPECT_TRUE(MathUtil::IsOddNumber(-3));
    // With the minimum left out the range starts at 0, and the value 0 sits on that edge: the
    // inclusive form accepts it and the exclusive form rejects it.
    EXPECT_TRUE(MathUtil::InRange(0.0f, 1.0f));
    EXPECT_FALSE(MathUtil::InRangeExclusive(0.0f, 1.0f));
    EXPECT_TRUE(MathUtil::InRange(5, 5, 5));
    // The upper end is outside, as with an index of 5 into five elements.
    EXPECT_FALSE(MathUtil::InBounds(5, 5));
}

TEST(MathUtilSign, ZeroAndNaN) {
    // Negative zero equals positive zero in this comparison, so the row does not fix the sign bit
    // of the result.
    EXPECT_EQ(MathUtil::Sign(-0.0f), 0.0f);
    EXPECT_EQ(MathUtil::Sign(-3.0f), -1.0f);
    // The second argument is what comes back when the value is zero.
    EXPECT_EQ(MathUtil::Sign(0.0f, 7.0f), 7.0f);
    EXPECT_TRUE(std::isnan(MathUtil::Sign(kNaN)));
    EXPECT_EQ(MathUtil::Sign(-9), -1);
    EXPECT_EQ(MathUtil::Sign(0), 0);
    // Truncation goes toward zero; a floor would give -3. Shear keeps the signed remainder, so
    // -1.25 leaves -0.25 and not 0.75.
    EXPECT_EQ(MathUtil::Truncate(-2.7f), -2.0f);
    EXPECT_FLOAT_EQ(MathUtil::Shear(-1.25f), -0.25f);
}

TEST(MathUtilClamp, MinWinsWhenBoundsCross) {
    // The maximum is 3 and the minimum 4. Applying the maximum first gives 3, then the minimum
    // lifts it to 4; the opposite order would end at 3.
    EXPECT_EQ(MathUtil::Clamp(5, 3, 4), 4);
    EXPECT_EQ(MathUtil::Clamp(-2, 10), 0);
    // The braced types select the 16-bit and 64-bit overloads, which plain int literals would not
    // reach.
    EXPECT_EQ(MathUtil::Clamp(std::int16_t{300}, std::int16_t{200}), 200);
    EXPECT_EQ(MathUtil::Clamp(std::int64_t{-5}, std::int64_t{10}, std::int64_t{-2}), -2);
    EXPECT_EQ(MathUtil::Clamp(2.5f, 2.0f), 2.0f);
    EXPECT_TRUE(std::isnan(MathUtil::Clamp01(kNaN)));
    EXPECT_EQ(MathUtil::Clamp01(1.5f), 1.0f);
    // A value outside 0 to 10 is replaced by the default -1 and not moved to the nearest bound.
    // The next row shows that the bound itself is still inside.
    EXPECT_EQ(MathUtil::ClampOrDefault(11, 10, 0, -1), -1);
    EXPECT_EQ(MathUtil::ClampOrDefault(10.0f, 10.0f, 0.0f, -1.0f), 10.0f);
    EXPECT_EQ(MathUtil::Limit(0.0f, 1.0f, -3.0f), 0.0f);
    EXPECT_EQ(MathUtil::Limit(0, 10, 30), 10);
    // Slam snaps to its target only when close: a gap of 0.00005 becomes exactly 1, while a gap of
    // 0.0002 leaves the value untouched.
    EXPECT_EQ(MathUtil::Slam(0.99995f, 1.0f), 1.0f);
    EXPECT_EQ(MathUtil::Slam(0.9998f, 1.0f), 0.9998f);
    EXPECT_TRUE(std::isnan(MathUtil::Slam(kNaN, 1.0f)));
}

// The gap between 1 and 4 is deliberate: 2 lies within the numeric span but names no enumerator.
enum class Shade { red = 1, green = 4 };

// The enumeration form checks membership of the listed values, so 2 yields the default -1 although
// it lies between red and green.
TEST(MathUtilClamp, EnumerationDefaultForUndeclaredValues) {
    EXPECT_EQ(MathUtil::ClampOrDefault(4, -1, {Shade::red, Shade::green}), 4);
    EXPECT_EQ(MathUtil::ClampOrDefault(2, -1, {Shade::red, Shade::green}), -1);
}

// The fields follow Wrap's argument order, maximum before minimum. GoogleTest finds PrintTo
// through argument-dependent lookup and uses it to name the row in its output.
struct WrapRow {
    float value, max, min, expected;
    friend void PrintTo(const WrapRow& r, std::ostream* os) {
        *os << "Wrap(" << r.value << ", " << r.max << ", " << r.min << ")";
    }
};

class MathUtilWrap : public ::testing::TestWithParam<WrapRow> {};

TEST_P(MathUtilWrap, IntAndFloatFormsAgree) {
    const WrapRow& r = GetParam();
    EXPECT_FLOAT_EQ(MathUtil::Wrap(r.value, r.max, r.min), r.expected);
    EXPECT_FLOAT_EQ(MathUtil::ArithWrap(r.value, r.max, r.min), r.expected);
    const auto asInt = [](float f) { return static_cast<int>(f); };
    // Integer forms run only for whole values, because the cast would cut 2.5 to 2 and make the
    // expected result wrong. A new row with a whole value also needs whole bounds.
    if (r.value == std::floor(r.value)) {
        EXPECT_EQ(MathUtil::Wrap(asInt(r.value), asInt(r.max), asInt(r.min)), asInt(r.expected));
        EXPECT_EQ(MathUtil::Wrap(std::int64_t{asInt(r.value)}, std::int64_t{asInt(r.max)},
                                 std::int64_t{asInt(r.min)}),
                  asInt(r.expected));
    }
}

// The range includes its minimum and excludes its maximum, so 10 in 0 to 10 becomes 0. For -11 the
// C++ remainder is -1, which must be lifted by 10 to reach 9. With bounds 4 and 8, 3 is one below
// the start and lands on 7. Equal bounds give that bound, avoiding a division by a zero span.
INSTANTIATE_TEST_SUITE_P(Rows, MathUtilWrap,
                         ::testing::Values(WrapRow{-1, 10, 0, 9}, WrapRow{7, 5, 5, 5},
                                           WrapRow{10, 10, 0, 0}, WrapRow{25, 10, 0, 5},
                                           WrapRow{-11, 10, 0, 9}, WrapRow{3, 8, 4, 7},
                                           WrapRow{2.5f, 2, -2, -1.5f}));

TEST(MathUtilWrap, UnitWrap) {
    EXPECT_FLOAT_EQ(MathUtil::Wrap01(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(MathUtil::Wrap01(3.5f), 0.5f);
    EXPECT_EQ(MathUtil::Wrap(5.0f, 3.0f, 3.0f), 3.0f);
}

// A positive place counts decimal digits after the point, and a negative one counts digits before
// it, so -2 rounds to hundreds.
struct RoundRow {
    float value;
    int place;
    float expected;
};

// Ties go to the even neighbour after scaling: 1250 at place -2 becomes 12.5, then 12, then 1200,
// while 1350 becomes 13.5, then 14, then 1400.
TEST(MathUtilRounding, HalvesGoToTheEvenNeighbour) {
    const RoundRow rows[] = {{2.5f, 0, 2},     {3.5f, 0, 4},     {-2.5f, 0, -2},  {-3.5f, 0, -4},
                             {0.5f, 0, 0},     {1.5f, 0, 2},     {2.4999f, 0, 2}, {-2.6f, 0, -3},
                             {1.25f, 1, 1.2f}, {1.35f, 1, 1.4f}, {123.456f, 2, 123.46f},
                             {1250, -2, 1200}, {1350, -2, 1400},
                             // The float nearest 0.0055 lies below it: scaled in double it stays below the half.
                             {0.0055f, 3, 0.005f}};
    for (const RoundRow& row : rows) {
        EXPECT_FLOAT_EQ(MathUtil::RoundTo(row.value, row.place), row.expected)
            << "RoundTo(" << row.value << ", " << row.place << ")";
    }
    EXPECT_FLOAT_EQ(MathUtil::RoundTo(2.5f, 1, 2), 2.5f);   // base 2: halves are exact
    EXPECT_FLOAT_EQ(MathUtil::RoundTo(2.25f, 1, 2), 2.0f);  // 4.5 -> 4, / 2
    // Integer interpolation follows the same tie rule: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(MathUtil::Interpolate(0, 5, 0.5f), 2);
    EXPECT_EQ(MathUtil::Interpolate(0, 7, 0.5f), 4);
}

TEST(MathUtilRounding, FloorCeilAndIntervals) {
    EXPECT_FLOAT_EQ(MathUtil::FloorTo(1234.0f, -2), 1200.0f);
    EXPECT_FLOAT_EQ(MathUtil::CeilTo(1234.0f, -2), 1300.0f);
    EXPECT_FLOAT_EQ(MathUtil::FloorTo(1.279f, 2), 1.27f);
    EXPECT_FLOAT_EQ(MathUtil::CeilTo(1.271f, 1), 1.3f);
    // Floor moves toward negative infinity, so -1.5 gives -2, unlike truncation.
    EXPECT_FLOAT_EQ(MathUtil::FloorTo(-1.5f), -2.0f);
    EXPECT_FLOAT_EQ(MathUtil::RoundToInterval(7, 5), 5);
    // 12.5 / 5 is the tie 2.5, which goes to the even 2 and so to 10.
    EXPECT_FLOAT_EQ(MathUtil::RoundToInterval(12.5f, 5), 10);
    // The third argument shifts the grid: points lie at 1, 6, 11, and (8 - 1) / 5 = 1.4 rounds to
    // 1, giving 1 * 5 + 1 = 6.
    EXPECT_FLOAT_EQ(MathUtil::RoundToInterval(8, 5, 1), 6);
    EXPECT_FLOAT_EQ(MathUtil::FloorToInterval(9.9f, 5), 5);
    EXPECT_FLOAT_EQ(MathUtil::CeilToInterval(5.1f, 5), 10);
    EXPECT_FLOAT_EQ(MathUtil::FloorToInterval(9, 5, 2), 7);
    EXPECT_FLOAT_EQ(MathUtil::CeilToInterval(8, 5, 2), 12);
}

TEST(MathUtilInterpolation, LerpsAndRemaps) {
    // The factor is not clamped, so 1.5 runs past the end value 4.
    EXPECT_FLOAT_EQ(MathUtil::Interpolate(2.0f, 4.0f, 1.5f), 5.0f);
    // The step is speed times time, 2 * 0.25 = 0.5. A step of 5 * 0.25 = 1.25 would overshoot and
    // stops at the target, and the step also works downward.
    EXPECT_FLOAT_EQ(MathUtil::SpeedLerp(0, 1, 2, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::SpeedLerp(0, 1, 5, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::SpeedLerp(1, 0, 2, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::AccelerativeLerp(0, 1, 2, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::AccelerativeLerp(1, 0, 8, 0.25f), 0.0f);
    // Half of the gap remains after each unit of time, so two units leave 10 * 0.5 * 0.5 = 2.5.
    EXPECT_FLOAT_EQ(MathUtil::LerpDt(10, 0, 0.5f, 2), 2.5f);
    // Splitting dt gives the same result.
    EXPECT_FLOAT_EQ(MathUtil::LerpDt(MathUtil::LerpDt(10, 0, 0.5f, 1), 0, 0.5f, 1), 2.5f);
    // Inputs beyond the source range are held at the matching output end, here 200 for 15 and 100
    // for -4.
    EXPECT_FLOAT_EQ(MathUtil::Remap(0.0f, 10.0f, 100.0f, 200.0f, 15.0f), 200.0f);
    EXPECT_FLOAT_EQ(MathUtil::Remap(0.0f, 10.0f, 100.0f, 200.0f, 2.5f), 125.0f);
    EXPECT_FLOAT_EQ(MathUtil::Remap(0.0f, 10.0f, 100.0f, 200.0f, -4.0f), 100.0f);
    // An empty source range differs by type: the float form yields NaN, while the integer form
    // below returns the output start, since integer division by zero is undefined.
    EXPECT_TRUE(std::isnan(MathUtil::Remap(3.0f, 3.0f, 100.0f, 200.0f, 3.0f)));
    EXPECT_EQ(MathUtil::Remap(0, 10, 100, 200, 15), 200);
    EXPECT_EQ(MathUtil::Remap(0, 10, 100, 200, 2), 120);
    EXPECT_EQ(MathUtil::Remap(3, 3, 100, 200, 3), 100);
    EXPECT_FLOAT_EQ(MathUtil::PercentageMinMax(15, 20, 10), 0.5f);
    // An empty range reports 0 instead of dividing by zero.
    EXPECT_EQ(MathUtil::PercentageMinMax(15, 10, 10), 0.0f);
    EXPECT_EQ(MathUtil::PercentageMinMax(15, 0), 0.0f);
    EXPECT_FLOAT_EQ(MathUtil::PercentageOffMinMax(15, 20, 10), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::PercentageOffMinMax(5, 20), 0.75f);
    // With a zero maximum the result is 0 and not the complement 1, so the two percentage helpers
    // do not add up to 1 here.
    EXPECT_EQ(MathUtil::PercentageOffMinMax(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(MathUtil::AddFactor(10, 0.5f), 15);
    EXPECT_FLOAT_EQ(MathUtil::SubFactor(10, 0.5f), 5);
    EXPECT_DOUBLE_EQ(MathUtil::LogBaseOf(8, 2), 3.0);
}

// Rows are ease values and columns are times. The first row equals t^4, as 0.25^4 = 0.00391, and
// the last equals 1 - (1 - t)^4. The table holds five decimals, so the tolerance is half a unit of
// the fifth.
TEST(MathUtilCurves, EaseCubicMatchesItsTable) {
    const float ease[] = {0.0f, 0.25f, 0.75f, 1.0f};
    const float expected[4][3] = {{0.00391f, 0.0625f, 0.31641f},
                                  {0.09033f, 0.25781f, 0.54346f},
                                  {0.45654f, 0.74219f, 0.90967f},
                                  {0.68359f, 0.9375f, 0.99609f}};
    const float times[] = {0.25f, 0.5f, 0.75f};
    for (int e = 0; e < 4; ++e) {
        for (int t = 0; t < 3; ++t) {
            EXPECT_NEAR(MathUtil::EaseCubic(ease[e], times[t]), expected[e][t], 5e-6f)
                << "ease " << ease[e] << " time " << times[t];
        }
    }
    for (const float e : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_FLOAT_EQ(MathUtil::EaseCubic(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(MathUtil::EaseCubic(e, 1.0f), 1.0f);
        // Here e serves as the time: an ease of 0.5 must return the time unchanged.
        EXPECT_FLOAT_EQ(MathUtil::EaseCubic(0.5f, e), e);
    }
}

TEST(MathUtilCurves, TiltShapes) {
    // At 0.5 the plain powers give 0.25 and 0.0625, and the i-prefixed modes give their
    // complements 1 - (1 - x)^n, 0.75 and 0.9375.
    EXPECT_FLOAT_EQ(MathUtil::EvaluateTilt(Tilt::linear, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::EvaluateTilt(Tilt::pow2, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(MathUtil::EvaluateTilt(Tilt::ipow2, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(MathUtil::EvaluateTilt(Tilt::pow4, 0.5f), 0.0625f);
    EXPECT_FLOAT_EQ(MathUtil::EvaluateTilt(Tilt::ipow4, 0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(MathUtil::EvaluateTilt(static_cast<Tilt>(9), 0.3f), 0.3f);
}

// The tests read a and b differently: as start and end of a turn, or as a value and the reference
// it is moved to.
struct AngleRow {
    float a, b, expected;
};

TEST(MathUtilAngles, NormalizeAndClamp) {
    // The result range includes -180 and excludes 180, so both ends fold to -180. The flag is
    // false for degrees and true for radians.
    EXPECT_EQ(MathUtil::NormalizeAngle(180, false), -180);
    EXPECT_EQ(MathUtil::NormalizeAngle(-180, false), -180);
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(540, false), -180);
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(190, false), -170);
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(MathUtil::PI * 1.5f, true), -MathUtil::PI_2);
    EXPECT_FLOAT_EQ(MathUtil::ClampIn180(270), -90);
    EXPECT_EQ(MathUtil::ClampIn360(-90), 270);
    EXPECT_EQ(MathUtil::ClampIn360(360), 0);
    // The angle is normalised before clamping: -400 becomes -40, already inside, and 400 becomes
    // 40, which is cut to 30.
    EXPECT_FLOAT_EQ(MathUtil::ClampAngle(-400, -90, 90), -40);
    EXPECT_FLOAT_EQ(MathUtil::ClampAngle(400, -30, 30), 30);
}

TEST(MathUtilAngles, ShortestTurns) {
    // Opposite directions give +180 whichever way they are listed, in contrast to NormalizeAngle,
    // which folds to -180. Whole turns drop out, so 720 to 30 is 30.
    const AngleRow nearest[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
                                {90, -90, 180}, {720, 30, 30}};
    for (const AngleRow& row : nearest) {
        EXPECT_FLOAT_EQ(MathUtil::NearestAngleBetween(row.a, row.b, false), row.expected)
            << row.a << " -> " << row.b;
    }
    // The first angle is moved by whole turns until it is closest to the second; the result may
    // leave the usual range, as 370 does.
    EXPECT_FLOAT_EQ(MathUtil::ShortenAngleToAnother(350, 10, false), -10);
    EXPECT_FLOAT_EQ(MathUtil::ShortenAngleToAnother(10, 350, false), 370);
    EXPECT_NEAR(MathUtil::NearestAngleBetween(0.1f, MathUtil::TWO_PI - 0.1f, true), -0.2f, 1e-5f);
}

TEST(MathUtilAngles, NormalizeToAnother) {
    // The result lies from b to b + 360 with both ends included. That is why 720 stops at 360
    // instead of going on to 0, and 100 against 100 stays put.
    const AngleRow rows[] = {{400, 0, 40}, {-30, 0, 330}, {720, 0, 360}, {10, 100, 370},
                             {100, 100, 100}};
    for (const AngleRow& row : rows) {
        EXPECT_FLOAT_EQ(MathUtil::NormalizeAngleToAnother(row.a, row.b, false), row.expected)
            << row.a << " to " << row.b;
    }
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngleToAnother(-1.0f, 0.0f, true), MathUtil::TWO_PI - 1);
}

// Adding or subtracting 360 does not change infinity, nor 1e30f, whose neighbouring floats are far
// more than 360 apart. Repeated turning would never arrive, so these values come back unchanged.
TEST(MathUtilAngles, NormalizeToAnotherEndsForUnreachableValues) {
    EXPECT_EQ(MathUtil::NormalizeAngleToAnother(kInf, 0, false), kInf);
    EXPECT_EQ(MathUtil::NormalizeAngleToAnother(-kInf, 0, false), -kInf);
    EXPECT_EQ(MathUtil::NormalizeAngleToAnother(1e30f, 0, false), 1e30f);
    EXPECT_TRUE(std::isnan(MathUtil::NormalizeAngleToAnother(kNaN, 0, false)));
}

TEST(MathUtilAngles, InterpolateDoesNotShortenTheTurn) {
    // The midpoint of 10 and 350 is 180, which normalises to -180; the short way across zero would
    // have given 0.
    EXPECT_FLOAT_EQ(MathUtil::InterpolateAngle(10, 350, 0.5f, false), -180);
    EXPECT_FLOAT_EQ(MathUtil::InterpolateAngle(10, 90, 0.5f, false), 50);
    EXPECT_FLOAT_EQ(MathUtil::InterpolateAngle(0, 720 + 90, 1.0f, false), 90);
}

TEST(MathUtilAngles, RadianHelpers) {
    EXPECT_NEAR(MathUtil::RadNorm(3 * MathUtil::PI_2), -MathUtil::PI_2, 1e-6f);
    EXPECT_NEAR(MathUtil::RadDist(0.1f, MathUtil::TWO_PI - 0.1f), 0.2f, 1e-5f);
    EXPECT_NEAR(MathUtil::RadAdd(MathUtil::PI, MathUtil::PI_2), -MathUtil::PI_2, 1e-6f);
    // The arguments are two points, not two vectors: from (1, 1) to (1, 3) the direction is
    // straight up.
    EXPECT_FLOAT_EQ(MathUtil::AngleBetween(1, 1, 1, 3), MathUtil::PI_2);
    EXPECT_FLOAT_EQ(MathUtil::LimitAngle(0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtil::LimitAngle(0.5f, 1.2f, 1.0f), 1.2f);
    // 3.5 lies beyond pi, so the expected angle is one turn lower, about -2.78.
    EXPECT_FLOAT_EQ(MathUtil::LimitAngle(0.5f, -1.0f, 3.0f), -MathUtil::TWO_PI + 3.5f);
    // 350 and 5 are 15 degrees apart across zero, inside a limit of 20 but outside 10.
    EXPECT_TRUE(MathUtil::CheckInsideLimitAngle(20, 350, 5));
    EXPECT_FALSE(MathUtil::CheckInsideLimitAngle(10, 350, 5));
    EXPECT_FLOAT_EQ(MathUtil::RadiansToDegrees(MathUtil::PI), 180.0f);
    EXPECT_FLOAT_EQ(MathUtil::DegreesToRadians(180.0f), MathUtil::PI);
}

// Metres and radians are the base units, so Meters and Radians return their argument unchanged.
TEST(MathUtilUnits, ToMetresAndRadians) {
    EXPECT_EQ(MathUtil::Kilometers(2), 2000);
    EXPECT_EQ(MathUtil::Meters(2), 2);
    EXPECT_FLOAT_EQ(MathUtil::Centimeters(250), 2.5f);
    EXPECT_FLOAT_EQ(MathUtil::Millimeters(2500), 2.5f);
    EXPECT_FLOAT_EQ(MathUtil::Degrees(90), MathUtil::PI_2);
    EXPECT_EQ(MathUtil::Radians(1.5f), 1.5f);
}

}  // namespace
