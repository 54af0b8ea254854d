/*
 * Covers the VectorUtil helpers for angles, rotation, reflection, interpolation, averages and text
 * on glm vectors. Most results are checked with the ExpectNear overloads, which allow for
 * trigonometric rounding, and exact comparison is kept for values that must match precisely. Many
 * cases fix conventions a caller depends on: angles are in degrees unless a flag asks for radians,
 * pointer forms change their argument in place, and zero or NaN input has a defined result.
 */
#include "framework/utils/VectorUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <vector>

namespace {

using Quor::Utils::VectorUtil;

// Compares by component, so a failure shows which axis is off. The type of the first argument
// picks the overload, which lets callers write the expected vector as a braced list.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorUtilTests, SpecialVectorsAndFuzzyTests) {
    EXPECT_TRUE(VectorUtil::IsNaN(VectorUtil::NaNVector2()));
    EXPECT_TRUE(VectorUtil::IsNaN(glm::vec4(0, 0, 0, NAN)));
    EXPECT_FALSE(VectorUtil::IsNaN(VectorUtil::PosInfVector3()));
    EXPECT_TRUE(std::isinf(VectorUtil::NegInfVector2().y));
    EXPECT_LT(VectorUtil::NegInfVector3().z, 0.0f);
    EXPECT_TRUE(VectorUtil::NearZeroVector(glm::vec3(0.0003f, 0, 0)));  // 9e-8 < 1e-7
    EXPECT_FALSE(VectorUtil::NearZeroVector(glm::vec2(0.0004f, 0)));   // 1.6e-7
    EXPECT_TRUE(VectorUtil::FuzzyEquals(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.0003f)));
    // The tolerance is compared with the squared distance: 0.09 squared is 0.0081, below 0.01,
    // while 0.11 squared is 0.0121, above it.
    EXPECT_TRUE(VectorUtil::FuzzyEquals(glm::vec2(0, 0), glm::vec2(0.09f, 0), 0.01f));
    EXPECT_FALSE(VectorUtil::FuzzyEquals(glm::vec2(0, 0), glm::vec2(0.11f, 0), 0.01f));
    // Neither length nor sign matters for sharing an axis, so a vector pointing the opposite way
    // still counts.
    EXPECT_TRUE(VectorUtil::NearSameAxis({0, 0, 1}, {0, 0, -2}));
    EXPECT_FALSE(VectorUtil::NearSameAxis({0, 0, 1}, {0, 0.1f, 1}));
}

TEST(VectorUtilTests, TextForms) {
    EXPECT_EQ(VectorUtil::Stringify(glm::vec2(1, 2.5f)), "1,2.5");
    // The float 0.1f must print as 0.1, without the extra digits of its binary value.
    EXPECT_EQ(VectorUtil::Stringify(glm::vec3(-1, 0.1f, 3)), "-1,0.1,3");
    EXPECT_EQ(VectorUtil::ToDetailedString(glm::vec2(1, 2)), "<1, 2>");
    EXPECT_EQ(VectorUtil::ToDetailedString(glm::vec3(1, 2, 0.5f)), "<1, 2, 0.5>");
}

TEST(VectorUtilPlane, Angles) {
    EXPECT_FLOAT_EQ(VectorUtil::Angle(glm::vec2(0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(VectorUtil::Angle(glm::vec2(-1, 0)), 180.0f);
    EXPECT_FLOAT_EQ(VectorUtil::Angle(1, -1), -45.0f);
    // The second argument is the reference and the result is signed: (0, 1) lies 90 degrees
    // counter-clockwise from (1, 0), and (0, -1) lies at -90.
    EXPECT_FLOAT_EQ(VectorUtil::AngleOff({0, 1}, {1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(VectorUtil::AngleOff({0, -1}, {1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(VectorUtil::AngleOff({1, 0}, {3, 0}), 0.0f);
    // A zero vector has no direction, so the angle is NaN instead of a misleading 0. AngleBetween
    // does the same below.
    EXPECT_TRUE(std::isnan(VectorUtil::AngleOff({1, 1}, {0, 0})));
    EXPECT_FLOAT_EQ(VectorUtil::AngleBetween(glm::vec2(2, 0), glm::vec2(0, -3)), 90.0f);
    EXPECT_TRUE(std::isnan(VectorUtil::AngleBetween(glm::vec2(0, 0), glm::vec2(1, 0))));
    // Parallel vectors whose cosine rounds past 1 still give 0, not NaN.
    const glm::vec2 odd(0.1f, 0.7f);
    EXPECT_EQ(VectorUtil::AngleBetween(odd, odd * 3.0f), 0.0f);
    ExpectNear(VectorUtil::AngleToVector2(90), {0, 1});
    // The first flag selects radians and the second swaps sine and cosine, so π gives x = sin π =
    // 0 and y = cos π = -1.
    ExpectNear(VectorUtil::AngleToVector2(3.1415927f, true, true), {0, -1});
}

TEST(VectorUtilPlane, RotateByValueAndInPlace) {
    ExpectNear(VectorUtil::RotateBy(glm::vec2(1, 0), 90), {0, 1});
    glm::vec2 v(1, 0);
    VectorUtil::RotateBy(&v, 90);
    ExpectNear(v, {0, 1});
    glm::vec2 w(2, 1);
    VectorUtil::RotateBy(&w, 3.14159265f, true);
    ExpectNear(w, {-2, -1});
}

TEST(VectorUtilPlane, RotateTowardOvershootsUnlessClamped) {
    const float r = std::sqrt(2.0f);
    // The vectors are 90 degrees apart. The plain form turns the full 120 degrees and goes past
    // the target, while the clamped form stops at it. Both keep the original length 2, not the
    // target's length 1.
    ExpectNear(VectorUtil::RotateToward({2, 0}, {0, 1}, 120), VectorUtil::AngleToVector2(120) * 2.0f);
    ExpectNear(VectorUtil::RotateTowardClamped({2, 0}, {0, 1}, 120), {0, 2});
    // The target is 90 degrees away, so a turn of 45 stops halfway, and length √2 at -45 degrees
    // is (1, -1).
    ExpectNear(VectorUtil::RotateTowardClamped({r, 0}, {0, -1}, 45), {1, -1});
    // Across the ±180 seam the shorter turn is taken.
    ExpectNear(VectorUtil::RotateTowardClamped({-1, 0.1f}, {-1, -0.1f}, 90),
               {-1, -0.1f}, 1e-4f);
}

TEST(VectorUtilPlane, SlerpInterpolatesAngleAndLength) {
    // Halfway between 0 and 90 degrees is 45, and halfway between lengths 1 and 3 is 2.
    ExpectNear(VectorUtil::Slerp({1, 0}, {0, 3}, 0.5f),
               VectorUtil::AngleToVector2(45) * 2.0f);
    // The factor is held between 0 and 1, so 7 gives the end vector and -1 the start. Lerp does
    // not do this.
    ExpectNear(VectorUtil::Slerp({1, 0}, {0, 3}, 7.0f), {0, 3});
    ExpectNear(VectorUtil::Slerp({1, 0}, {0, 3}, -1.0f), {1, 0});
}

TEST(VectorUtilPlane, ReflectionsAndAxes) {
    // Mirror keeps the part along the axis and flips the rest, while Reflect flips the part along
    // the normal. The next case repeats this with an axis of length 5 to show that it need not be
    // a unit vector.
    ExpectNear(VectorUtil::Mirror({1, 1}, {1, 0}), {1, -1});
    ExpectNear(VectorUtil::Mirror({1, 1}, {5, 0}), {1, -1});
    ExpectNear(VectorUtil::Reflect({1, -1}, {0, 1}), {1, 1});
    glm::vec2 v(1, -1);
    VectorUtil::Reflect(&v, {0, 1});
    ExpectNear(v, {1, 1});
    glm::vec2 m(1, 1);
    VectorUtil::Mirror(&m, {0, 1});
    ExpectNear(m, {-1, 1});
    ExpectNear(VectorUtil::Orth({1, 2}), {-2, 1});
    // Replaces the part along the axis with the given length and leaves the rest: x becomes 10 and
    // y stays 4.
    ExpectNear(VectorUtil::SetLengthOnAxis(glm::vec2(3, 4), glm::vec2(1, 0), 10), {10, 4});
    ExpectNear(VectorUtil::SetLengthOnAxis(glm::vec3(3, 4, 5), glm::vec3(0, 0, 2), 1), {3, 4, 1});
    ExpectNear(VectorUtil::ClampToAxis({3, 4}, {1, 0}), {3, 0});
    // The dot product is 7 and the squared axis length is 2, so the projection is 3.5 times (1,
    // 1).
    ExpectNear(VectorUtil::ClampToAxis({3, 4}, {1, 1}), {3.5f, 3.5f});
}

TEST(VectorUtilPlane, NormalizeGuardsOnlyTheVectorForms) {
    // Vectors that are too short become zero. The overloads taking separate numbers have no such
    // guard and return NaN for zero input, as checked at the end of this test.
    EXPECT_EQ(VectorUtil::Normalize(glm::vec2(0.000001f, 0)), glm::vec2(0));
    EXPECT_EQ(VectorUtil::Normalize(glm::vec3(0, 0, 0)), glm::vec3(0));
    ExpectNear(VectorUtil::Normalize(glm::vec3(0, 3, 4)), {0, 0.6f, 0.8f});
    ExpectNear(VectorUtil::Normalize(3.0f, 4.0f), {0.6f, 0.8f});
    EXPECT_TRUE(std::isnan(VectorUtil::Normalize(0.0f, 0.0f).x));
    EXPECT_TRUE(std::isnan(VectorUtil::Normalize(0.0f, 0.0f, 0.0f).z));
}

TEST(VectorUtilSpace, AnglesAroundAxes) {
    EXPECT_FLOAT_EQ(VectorUtil::AngleBetween(glm::vec3(1, 0, 0), glm::vec3(0, 0, 5)), 90.0f);
    // Removing the upward part of (1, 1, 0) leaves (1, 0, 0). The result is not normalised: it
    // carries the squared length of the up vector, 4.
    ExpectNear(VectorUtil::GetForwardTangent({1, 1, 0}, {0, 2, 0}), {4, 0, 0});
    EXPECT_NEAR(VectorUtil::AngleOffAroundAxis({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), 90.0f, 1e-4f);
    // The 5 lies along the axis and must not affect the angle, which is measured in the plane
    // across it.
    EXPECT_NEAR(VectorUtil::AngleOffAroundAxis({-1, 5, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(VectorUtil::AngleOffAroundAxis({0, 0, 2}, {0, 0, 1}, {0, 1, 0}), 0.0f, 1e-4f);
    ExpectNear(VectorUtil::RotateAroundAxis({1, 0, 0}, 90, {0, 0, 1}), {0, 1, 0});
    // An axis of length 3 gives the same turn as a unit axis.
    ExpectNear(VectorUtil::RotateAroundAxis({1, 0, 0}, 1.5707964f, {0, 0, 3}, true), {0, 1, 0});
}

TEST(VectorUtilComponents, ClampRoundAndScalars) {
    // The bounds may come in either order: 1 and 0 here, 0 and 1 in the next case.
    ExpectNear(VectorUtil::Clamp(glm::vec3(5, -5, 0.5f), glm::vec3(1), glm::vec3(0)), {1, 0, 0.5f});
    ExpectNear(VectorUtil::Clamp(glm::vec3(5), glm::vec3(0), glm::vec3(1)), {1, 1, 1});
    // The vec2 form is compared with three components, because it returns a vec3 with z at 0.
    ExpectNear(VectorUtil::Clamp(glm::vec2(5, -5), glm::vec2(1), glm::vec2(0)), {1, 0, 0});
    // Halves go to the nearest even number, so 0.5 becomes 0, 1.5 becomes 2 and -2.5 becomes -2.
    EXPECT_EQ(VectorUtil::Round(glm::vec3(0.5f, 1.5f, -2.5f)), glm::vec3(0, 2, -2));
    EXPECT_EQ(VectorUtil::GetMaxScalar(glm::vec4(1, 2, 3, 9)), 9.0f);
    EXPECT_EQ(VectorUtil::GetMinScalar(glm::vec4(1, 2, 3, -9)), -9.0f);
    EXPECT_EQ(VectorUtil::GetMaxScalar(glm::vec3(1, 7, 3)), 7.0f);
    EXPECT_EQ(VectorUtil::GetMinScalar(glm::vec2(4, 3)), 3.0f);
    EXPECT_EQ(VectorUtil::SetY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorUtil::SetZ(glm::vec3(1, 2, 3), 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(VectorUtil::SetX(glm::vec2(1, 2), 9), glm::vec2(9, 2));
}

TEST(VectorUtilInterpolation, LerpAndSpeedLerp) {
    // A factor above 1 carries on past the end: 1.5 times (2, 4) is (3, 6).
    ExpectNear(VectorUtil::Lerp(glm::vec2(0, 0), glm::vec2(2, 4), 1.5f), {3, 6});
    EXPECT_EQ(VectorUtil::Lerp(glm::vec4(0), glm::vec4(4), 0.25f), glm::vec4(1));
    // The step is speed times time, 2 * 0.5 = 1 unit. In the next case the step of 10 exceeds the
    // distance of 5, so the result stops at the target.
    ExpectNear(VectorUtil::SpeedLerp(glm::vec3(0), glm::vec3(0, 0, 10), 2, 0.5f), {0, 0, 1});
    ExpectNear(VectorUtil::SpeedLerp(glm::vec2(0), glm::vec2(3, 4), 10, 1), {3, 4});
}

TEST(VectorUtilAverages, FixedAndSequenceForms) {
    ExpectNear(VectorUtil::Average(glm::vec2(0, 0), glm::vec2(2, 4)), {1, 2});
    ExpectNear(VectorUtil::Average(glm::vec3(3), glm::vec3(0), glm::vec3(0)), {1, 1, 1});
    ExpectNear(VectorUtil::Average(glm::vec2(4), glm::vec2(0), glm::vec2(0), glm::vec2(0)), {1, 1});
    // An empty sequence averages to zero instead of dividing by a count of zero.
    EXPECT_EQ(VectorUtil::Average(std::vector<glm::vec3>{}), glm::vec3(0));
    EXPECT_EQ(VectorUtil::Average(std::list<glm::vec2>{}), glm::vec2(0));
    const std::array<glm::vec3, 2> pair{glm::vec3(1, 2, 3), glm::vec3(3, 2, 1)};
    EXPECT_EQ(VectorUtil::Sum(pair), glm::vec3(4, 4, 4));
    EXPECT_EQ(VectorUtil::Average(pair), glm::vec3(2, 2, 2));
    EXPECT_EQ(VectorUtil::Sum(std::list<glm::vec2>{{1, 1}, {2, 3}}), glm::vec2(3, 4));
}

TEST(VectorUtilAverages, PolarAndSpherical) {
    // Averages the directions at 0 and 90 degrees and returns a unit vector at 45. Empty or NaN
    // input gives zero.
    ExpectNear(VectorUtil::PolarAverage(std::vector<glm::vec2>{{1, 0}, {0, 1}}),
               VectorUtil::AngleToVector2(45));
    EXPECT_EQ(VectorUtil::PolarAverage(std::vector<glm::vec2>{}), glm::vec2(0));
    EXPECT_EQ(VectorUtil::PolarAverage(std::vector<glm::vec2>{{NAN, 1}}), glm::vec2(0));
    // The first vector is twice as long but pulls no harder, so the result is the even 45 degree
    // direction.
    ExpectNear(VectorUtil::SphericalAverage(std::vector<glm::vec3>{{2, 0, 0}, {0, 1, 0}}),
               {std::cos(0.7853982f), std::sin(0.7853982f), 0});
    // The z parts cancel, and the remaining direction is returned at unit length.
    ExpectNear(VectorUtil::SphericalAverage(std::vector<glm::vec3>{{1, 0, 1}, {1, 0, -1}}),
               {1, 0, 0});
    EXPECT_EQ(VectorUtil::SphericalAverage(std::vector<glm::vec3>{{0, 0, 0}}), glm::vec3(0));
    EXPECT_EQ(VectorUtil::SphericalAverage(std::vector<glm::vec3>{}), glm::vec3(0));
}

}  // namespace
