/*
 * Tests small value types: an entity id, a rigid pose, a generic range and a float range. The id
 * tests cover conversion from numbers and text, the pose tests compare products, inverses and
 * matrices by applying them to sample points, and the range tests deal with inclusive and reversed
 * ends. Poses are compared with a tolerance because rotations round, while the other types are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_set>

#include "framework/base/EntityID.h"
#include "framework/base/Range.h"
#include "framework/base/RangeFloat.h"
#include "framework/base/XForm.h"

namespace {

using Quor::Base::EntityID;
using Quor::Base::Range;
using Quor::Base::XForm;

// [SECTION] EntityID

TEST(EntityID, ConstructorsAgreeOnTheSameNumber) {
    // A negative number becomes Null instead of wrapping to a large unsigned id.
    EXPECT_EQ(EntityID(-5), EntityID::Null);
    EXPECT_EQ(EntityID("42"), EntityID(42u));
    EXPECT_EQ(EntityID(std::string("42")), EntityID(42));
    EXPECT_EQ(EntityID(42).ToString(), "42");
    EXPECT_EQ(EntityID::Null.ToString(), "0");
    EXPECT_EQ(static_cast<std::uint32_t>(EntityID(std::string_view("4294967295"))), 4294967295u);
    EXPECT_NE(EntityID(1), EntityID(2));
}

TEST(EntityID, TextThatIsNotAnUnsignedNumberIsRefusedWithTheText) {
    // Parsing must use the entire text: a sign, a leading space, a fraction or trailing letters
    // all count as errors, as does the empty text.
    const char* notNumbers[] = {"", "abc", "-1", "12x", " 7", "3.5"};
    for (const char* text : notNumbers) {
        try {
            EntityID id{std::string_view(text)};
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
        }
    }
    // This is one above the largest 32-bit value. It is a proper number, so the error is
    // out_of_range and not invalid_argument.
    EXPECT_THROW(EntityID(std::string_view("4294967296")), std::out_of_range);
}

TEST(EntityID, HashIsTheIdAsASignedNumber) {
    EXPECT_EQ(EntityID(7).GetHashCode(), 7);
    // All 32 bits set read as -1 when taken as signed.
    EXPECT_EQ(EntityID(4294967295u).GetHashCode(), -1);
    // The ids built from 1 and 1u are equal and hash alike, so the set keeps two of the three.
    std::unordered_set<EntityID> ids{EntityID(1), EntityID(1u), EntityID(2)};
    EXPECT_EQ(ids.size(), 2u);
}

// [SECTION] XForm

constexpr float Tolerance = 1e-5f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// glm::angleAxis expects radians and an axis of unit length, so callers must normalize a slanted
// axis.
glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// A quarter turn about y takes (1, 0, 0) to (0, 0, -1), and adding (1, 2, 3) gives (1, 2, 2).
// Translating first would give (3, 2, -2).
TEST(XForm, RotatesFirstThenTranslates) {
    const XForm xf({1, 2, 3}, Turn(90, {0, 1, 0}));
    ExpectNear(xf * glm::vec3(1, 0, 0), {1, 2, 2});
    // Writing the point on the left means the same mapping, not the inverse one.
    ExpectNear(glm::vec3(1, 0, 0) * xf, {1, 2, 2});
    ExpectNear(XForm(glm::vec3(1, 2, 3)) * glm::vec3(1, 0, 0), {2, 2, 3});
}

TEST(XForm, IdentityIsPositionZeroAndRotationZeroZeroZeroOne) {
    EXPECT_EQ(XForm::identity.position, glm::vec3(0));
    EXPECT_EQ(XForm::identity.rotation.x, 0.0f);
    EXPECT_EQ(XForm::identity.rotation.w, 1.0f);
    EXPECT_EQ(XForm::identity.Inverse(), XForm::identity);
    EXPECT_EQ(XForm(), XForm::identity);
}

class XFormPairs : public ::testing::Test {
protected:
    const XForm a{{1, 2, 3}, Turn(90, {0, 1, 0})};
    const XForm b{{-4, 0.5f, 2}, Turn(30, glm::normalize(glm::vec3(1, 1, 0)))};
    const glm::vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {3, -2, 7}};
};

// The inverse is tried on both sides, since a mistake in the order of its rotation and translation
// could pass for a single point such as the origin.
TEST_F(XFormPairs, InverseUndoesThePose) {
    for (const glm::vec3& p : points) {
        ExpectNear(a.Inverse() * (a * p), p);
        ExpectNear(a * (a.Inverse() * p), p);
    }
}

// Both a * b and b * a are checked against nested application, because poses do not commute.
TEST_F(XFormPairs, CompositionAppliesTheRightPoseFirst) {
    for (const glm::vec3& p : points) {
        ExpectNear((a * b) * p, a * (b * p));
        ExpectNear(a.Multiply(b) * p, a * (b * p));
        ExpectNear((b * a) * p, b * (a * p));
    }
    const XForm none = a * a.Inverse();
    ExpectNear(none.position, glm::vec3(0));
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1. The glm::quat constructor used here takes w first.
    EXPECT_NEAR(std::abs(glm::dot(none.rotation, glm::quat(1, 0, 0, 0))), 1.0f, Tolerance);
}

TEST_F(XFormPairs, MatrixMatchesThePointMappingAndComposes) {
    const glm::mat4 ma(a);
    const glm::mat4 mb(b);
    const glm::mat4 mab(a * b);
    for (const glm::vec3& p : points) {
        // The fourth component must be 1, or the matrix would leave out the translation.
        ExpectNear(glm::vec3(ma * glm::vec4(p, 1)), a * p);
        ExpectNear(glm::vec3(mab * glm::vec4(p, 1)), glm::vec3(ma * mb * glm::vec4(p, 1)));
    }
}

// [SECTION] Range

TEST(Range, ValidRangeContainsItsEndsAndTextFormShowsThem) {
    const Range<int> r(3, 7);
    EXPECT_TRUE(r.IsValid());
    EXPECT_TRUE(r.ContainsValue(3));
    EXPECT_TRUE(r.ContainsValue(7));
    EXPECT_FALSE(r.ContainsValue(8));
    EXPECT_FALSE(r.ContainsValue(2));
    EXPECT_EQ(r.ToString(), "[3-7]");
    EXPECT_EQ(Range<std::string>("a", "c").ToString(), "[a-c]");
}

// With the first end above the second the range is empty: it lacks even its own end 7, and is
// inside neither a wider range nor itself.
TEST(Range, ReversedRangeContainsNothingAndJoinsNoContainment) {
    const Range<int> reversed(7, 3);
    const Range<int> wide(0, 10);
    EXPECT_FALSE(reversed.IsValid());
    EXPECT_FALSE(reversed.ContainsValue(5));
    EXPECT_FALSE(reversed.ContainsValue(7));
    EXPECT_FALSE(reversed.IsInsideRange(wide));
    EXPECT_FALSE(wide.ContainsRange(reversed));
    EXPECT_FALSE(reversed.IsInsideRange(reversed));
}

// Shared ends count as contained, so a range contains itself, even when it is the single point 1
// to 1. Each pair is asked from both sides, as the two methods must agree.
TEST(Range, Containment) {
    struct Case {
        Range<float> outer;
        Range<float> inner;
        bool contains;
    };
    const Case cases[] = {{{0, 10}, {2, 3}, true},   {{0, 10}, {0, 10}, true},  {{0, 10}, {-1, 3}, false},
                          {{0, 10}, {5, 11}, false}, {{2, 3}, {0, 10}, false},  {{1, 1}, {1, 1}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.outer.ContainsRange(c.inner), c.contains) << c.outer.ToString() << " " << c.inner.ToString();
        EXPECT_EQ(c.inner.IsInsideRange(c.outer), c.contains) << c.outer.ToString() << " " << c.inner.ToString();
    }
}

TEST(Range, EqualityAndHashFollowTheEnds) {
    const Range<int> a(3, 7);
    const Range<int> b(3, 7);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_NE(a, Range<int>(3, 8));
    EXPECT_NE(a, Range<int>(7, 3));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // 8993 + hash(first) * 23, plus hash(last); integers hash to themselves.
    EXPECT_EQ(a.GetHashCode(), 3 * 23 + 8993 + 7);
    // The ends carry different weights, so swapping them changes the hash: 3 * 23 + 8993 + 7 =
    // 9069 against 7 * 23 + 8993 + 3 = 9157.
    EXPECT_NE(a.GetHashCode(), Range<int>(7, 3).GetHashCode());
}

// [SECTION] RangeFloat

TEST(RangeFloat, KeepsMinThenMax) {
    const Quor::Base::RangeFloat r(-1.5f, 4.0f);
    // Both numbers are exact in binary, so plain equality is enough.
    EXPECT_EQ(r.min, -1.5f);
    EXPECT_EQ(r.max, 4.0f);
    EXPECT_EQ(Quor::Base::RangeFloat::zero, Quor::Base::RangeFloat(0, 0));
}

}  // namespace
