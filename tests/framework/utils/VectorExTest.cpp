/*
 * Checks the coordinate conversions and small component helpers of Vector2Ex and Vector3Ex.
 * Conversions are tested both against known angles and by going to angle form and back. Results
 * that pass through trigonometry are compared within a tolerance, while plain component work is
 * compared exactly.
 */
#include "framework/utils/Vector2Ex.h"
#include "framework/utils/Vector3Ex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Quor::Utils::Vector2Ex;
using Quor::Utils::Vector3Ex;

// The parameter is the vector to convert, so each listed vector runs and reports as its own test.
class SphericalRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(SphericalRoundTrip, CartesianUndoesSpherical) {
    const glm::vec3 v = GetParam();
    const glm::vec3 back = Vector3Ex::Cartesian(Vector3Ex::Spherical(v));
    EXPECT_NEAR(back.x, v.x, 1e-5f);
    EXPECT_NEAR(back.y, v.y, 1e-5f);
    EXPECT_NEAR(back.z, v.z, 1e-5f);
}

// Includes straight up and straight down, where the horizontal angle has no natural value, as well
// as mixed signs that need the correct quadrant.
INSTANTIATE_TEST_SUITE_P(Vectors, SphericalRoundTrip,
                         ::testing::Values(glm::vec3(1, 0, 0), glm::vec3(0, 2, 0),
                                           glm::vec3(0, -3, 0), glm::vec3(0, 0, -1),
                                           glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, -0.25f)));

TEST(Vector3Ex, SphericalOfTheAxes) {
    // A zero vector has no direction, yet the result must be zero and not NaN.
    EXPECT_EQ(Vector3Ex::Spherical(glm::vec3(0)), glm::vec3(0));
    const glm::vec3 up = Vector3Ex::Spherical({0, 5, 0});
    EXPECT_NEAR(up.y, -1.5707964f, 1e-6f);  // elevation -π/2 is straight up
    EXPECT_FLOAT_EQ(up.z, 5.0f);
    // In the result x is the horizontal angle, y the elevation and z the length. Pointing along +x
    // gives a horizontal angle of π/2.
    const glm::vec3 right = Vector3Ex::Spherical({2, 0, 0});
    EXPECT_FLOAT_EQ(right.x, 1.5707964f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
}

TEST(Vector3Ex, SwizzlesAndHelpers) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(Vector3Ex::xy(v), glm::vec3(1, 2, 0));
    EXPECT_EQ(Vector3Ex::yz(v), glm::vec3(0, 2, 3));
    EXPECT_EQ(Vector3Ex::xz(v), glm::vec3(1, 0, 3));
    EXPECT_EQ(Vector3Ex::ToVector4(v, 7), glm::vec4(1, 2, 3, 7));
    EXPECT_EQ(Vector3Ex::Neg(v), glm::vec3(-1, -2, -3));
    EXPECT_EQ(Vector3Ex::Max(glm::vec3(1, 5, 3)), 5.0f);
    EXPECT_EQ(Vector3Ex::Dot(v, glm::vec3(1, 1, 1)), 6.0f);
    // The part along the normal is -1, and removing it twice turns y from -1 into 1.
    EXPECT_EQ(Vector3Ex::Reflect(glm::vec3(1, -1, 0), glm::vec3(0, 1, 0)), glm::vec3(1, 1, 0));
    // The limit itself counts as close: the length is exactly 5. Adding 0.1 in z makes the squared
    // length 25.01, above 25.
    EXPECT_TRUE(Vector3Ex::CloserThan(glm::vec3(3, 4, 0), 5));
    EXPECT_FALSE(Vector3Ex::CloserThan(glm::vec3(3, 4, 0.1f), 5));
}

TEST(Vector2Ex, MinSkipsNaN) {
    EXPECT_EQ(Vector2Ex::Min(glm::vec2(3, -1)), -1.0f);
    // NaN is passed over in favour of a real component. With no real component the result is the
    // largest float.
    EXPECT_EQ(Vector2Ex::Min(glm::vec2(NAN, 2)), 2.0f);
    EXPECT_EQ(Vector2Ex::Min(glm::vec2(NAN, NAN)), std::numeric_limits<float>::max());
}

TEST(Vector2Ex, PolarRoundTripAndDistance) {
    // Polar form stores the angle in radians in x and the length in y.
    const glm::vec2 polar = Vector2Ex::Polar({0, 2});
    EXPECT_FLOAT_EQ(polar.x, 1.5707964f);
    EXPECT_FLOAT_EQ(polar.y, 2.0f);
    const glm::vec2 back = Vector2Ex::Cartesian(Vector2Ex::Polar({-3, 1}));
    EXPECT_NEAR(back.x, -3.0f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
    EXPECT_TRUE(Vector2Ex::CloserThan({3, 4}, 5));
    EXPECT_FALSE(Vector2Ex::CloserThan({3, 4}, 4.99f));
}

}  // namespace
