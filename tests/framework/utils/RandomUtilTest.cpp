/*
 * Checks how random helpers turn raw draws into coins, ranges, directions, cones and scales. Where
 * a result must be known, a ScriptedRandom supplies listed draws in order, so a test shows both
 * the formula and the order in which draws are used. Helpers without a source argument draw from
 * the engine's global generator; tests that depend on its values set its state or seed first,
 * because that state carries over between calls and tests. Statistical tests use a fixed seed,
 * which keeps their outcome repeatable.
 */
#include "framework/utils/RandomUtil.h"

#include "engine/random/Random.h"
#include "tests/support/EngineRandomStates.h"
#include "tests/support/ScriptedRandom.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using Quor::Utils::Bounds;
using Quor::Utils::IRandom;
using Quor::Utils::RandomUtil;
using Quor::Utils::Rect;
using Testing::ScriptedRandom;
using Distribution = RandomUtil::RandomDistribution;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Neither vector may be zero, since normalising would divide by zero. Rounding can push the cosine
// of parallel vectors slightly above 1, where acos returns NaN, so it is clamped first.
float DegreesBetween(glm::vec3 a, glm::vec3 b) {
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.29578f;
}

TEST(RandomUtil, StandardIsOneSharedEngineSource) {
    IRandom& standard = RandomUtil::Standard();
    EXPECT_EQ(&standard, &RandomUtil::Standard());
    EXPECT_NE(dynamic_cast<RandomUtil::EngineRNG*>(&standard), nullptr);
}

TEST(RandomUtil, CoinsAreUnbiasedOverEveryOutcome) {
    // Each scripted u hits one integer outcome of Next(1000) or Next(999) exactly once.
    std::map<int, int> pops, signs, bools, shifts;
    for (int i = 0; i < 1000; ++i) {
        // Taking the middle of each of the 1000 steps keeps u * 1000 clear of whole numbers, so
        // rounding cannot move a draw to a neighbouring outcome.
        const double u = (i + 0.5) / 1000.0;
        // The value is listed three times because each of the three coin calls below takes one
        // draw.
        ScriptedRandom rng{u, u, u};
        ++pops[RandomUtil::Pop(rng)];
        ++signs[RandomUtil::Sign(rng)];
        ++bools[RandomUtil::Bool(rng) ? 1 : 0];
    }
    // 999 divides evenly by three, so each shift can occur exactly 333 times.
    for (int i = 0; i < 999; ++i) {
        ScriptedRandom rng{(i + 0.5) / 999.0};
        ++shifts[RandomUtil::Shift(rng)];
    }
    EXPECT_EQ(pops, (std::map<int, int>{{0, 500}, {1, 500}}));
    EXPECT_EQ(signs, (std::map<int, int>{{-1, 500}, {1, 500}}));
    EXPECT_EQ(bools, (std::map<int, int>{{0, 500}, {1, 500}}));
    EXPECT_EQ(shifts, (std::map<int, int>{{-1, 333}, {0, 333}, {1, 333}}));
}

TEST(RandomUtil, OddsOfTrueAtTheEnds) {
    // The draw must be strictly below the odds: at odds 0 even a draw of 0.0 fails, and at odds 1
    // draws below 1 succeed.
    for (const double u : {0.0, 0.5, 0.99999}) {
        ScriptedRandom never{u};
        EXPECT_FALSE(RandomUtil::Bool(never, 0.0f));
        ScriptedRandom always{u};
        EXPECT_TRUE(RandomUtil::Bool(always, 1.0f));
    }
    ScriptedRandom quarter{0.2499, 0.25};
    EXPECT_TRUE(RandomUtil::Bool(quarter, 0.25f));
    EXPECT_FALSE(RandomUtil::Bool(quarter, 0.25f));
}

TEST(RandomUtil, AngleAndRadianScaleOneDraw) {
    ScriptedRandom rng{0.5, 0.5};
    EXPECT_FLOAT_EQ(RandomUtil::Angle(rng), 180.0f);
    EXPECT_FLOAT_EQ(RandomUtil::Radian(rng), 3.1415927f);
}

TEST(RandomUtil, RangeTakesMaxBeforeMin) {
    ScriptedRandom rng{0.25, 0.25, 0.5, 0.5};
    // The maximum comes first: 2 + 0.25 * (10 - 2) = 4. Leaving the minimum out makes it 0, as in
    // the next row.
    EXPECT_FLOAT_EQ(RandomUtil::Range(rng, 10.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(RandomUtil::RangeFloat(rng, 8.0f), 2.0f);
    EXPECT_EQ(RandomUtil::RangeInt(rng, 10, 2), 6);
    EXPECT_EQ(RandomUtil::Range(rng, 10), 5);
}

TEST(RandomUtil, IntRangesOnASeededSource) {
    auto rng = RandomUtil::CreateVB_RNG(2.0);
    std::set<int> zeroToFive, twoToFive;
    // A thousand draws are ample to reach each value of such small ranges, and the sets also show
    // that the maximum 5 is excluded.
    for (int i = 0; i < 1000; ++i) {
        zeroToFive.insert(RandomUtil::RangeInt(*rng, 5));
        twoToFive.insert(RandomUtil::RangeInt(*rng, 5, 2));
    }
    EXPECT_EQ(zeroToFive, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(twoToFive, (std::set<int>{2, 3, 4}));
}

TEST(RandomUtil, NullSourceMeansStandard) {
    ScriptedRandom rng{0.5};
    // With the source as a trailing pointer, the bounds are given minimum first, unlike the forms
    // that take the source first.
    EXPECT_EQ(RandomUtil::RangeInt(0, 10, &rng), 5);
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_EQ(RandomUtil::RangeInt(0, 10), 9);
    // The previous call advanced the engine state, so it is set again before the next draw.
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_FLOAT_EQ(RandomUtil::RandomVector3().x, (0.9999f - 0.5f) * 2.0f);
}

TEST(RandomUtil, SwappedFloatBoundsOnStandardRunFromMinDownToMax) {
    // (rng, -10, 10) is max = -10, min = 10: the draw starts at 10 and walks toward -10, which
    // it reaches only through single-precision rounding of 10 - 20 * 0.99999999.
    Engine::Random::state_set(Testing::kNextValueIsOne);
    const float top = RandomUtil::RangeFloat(RandomUtil::Standard(), -10.0f, 10.0f);
    EXPECT_GE(top, -10.0f);
    EXPECT_LT(top, -9.9999f);
    Engine::Random::state_set(Testing::kNextValueIsZero);
    // A draw of zero leaves the starting value untouched, so exact equality holds.
    EXPECT_EQ(RandomUtil::RangeFloat(RandomUtil::Standard(), -10.0f, 10.0f), 10.0f);
}

TEST(RandomUtil, RandomOfAnEmptyListMakesNoDraw) {
    Engine::Random::InitState(4);
    // Comparing the state before and after proves that the default was returned without consuming
    // a draw, which would shift later results.
    const auto before = Engine::Random::state();
    EXPECT_EQ(RandomUtil::Random(std::vector<int>{}, -1), -1);
    EXPECT_EQ(Engine::Random::state(), before);
    // A draw at the top of the range must select the last element and not run past the end.
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_EQ(RandomUtil::Random(std::vector<int>{7, 8, 9}, -1), 9);
}

TEST(RandomUtil, ParamPicksFromItsArguments) {
    Engine::Random::InitState(9);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(RandomUtil::Param({3, 5, 7}));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 5, 7}));
    // An empty span throws, while the list form above falls back to its default.
    EXPECT_THROW(RandomUtil::Param(std::span<const int>{}), std::out_of_range);
}

TEST(RandomUtil, DirectionsFollowTheirDraws) {
    // For these draws the first moves a quarter turn to +x and the second raises the direction
    // toward +y. A third draw in InsideUnitSphere scales the length directly, so 0.5 gives a
    // radius of 0.5.
    ScriptedRandom sphere{0.25, 0.0};
    ExpectNear(RandomUtil::OnUnitSphere(sphere), {1, 0, 0});
    ScriptedRandom sphereUp{0.25, 0.25};
    ExpectNear(RandomUtil::OnUnitSphere(sphereUp), {0, 1, 0});
    ScriptedRandom inside{0.25, 0.0, 0.5};
    ExpectNear(RandomUtil::InsideUnitSphere(inside), {0.5f, 0, 0});
    ScriptedRandom circle{0.25, 0.5};
    const glm::vec2 point = RandomUtil::InsideUnitCircle(circle);
    EXPECT_NEAR(point.x, 0.5f, 1e-6f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
    // The circle starts at +y, so a draw of 0.25 points to +x.
    ScriptedRandom circleStart{0.0};
    EXPECT_EQ(RandomUtil::OnUnitCircle(circleStart), glm::vec2(0, 1));
}

TEST(RandomUtil, AroundAxisIsPerpendicularAndTurnedByTheAngle) {
    ScriptedRandom forward{0.0};
    ExpectNear(RandomUtil::AroundAxis(forward, {0, 0, 1}), {0, 1, 0});  // reference: up
    ScriptedRandom backward{0.25};
    ExpectNear(RandomUtil::AroundAxis(backward, {0, 0, -3}), {9, 0, 0});  // scaled by |axis|²
    ScriptedRandom up{0.0};
    ExpectNear(RandomUtil::AroundAxis(up, {0, 1, 0}), {0, 0, 1});  // reference: forward
    ScriptedRandom turned{0.25};
    ExpectNear(RandomUtil::AroundAxis(turned, {0, 1, 0}), {1, 0, 0});
}

TEST(RandomUtil, RotationDrawsTheAngleFirst) {
    ScriptedRandom rng{0.25, 0.25, 0.25};  // 90° about (0, 1, 0)
    const glm::quat rotation = RandomUtil::Rotation(rng);
    // A turn of 90 degrees about +y carries +x to -z. Swapping the draw order would go unnoticed
    // here as all draws are equal; the comparison fixes angle and axis, and the count fixes the
    // number of draws.
    ExpectNear(rotation * glm::vec3(1, 0, 0), {0, 0, -1});
    EXPECT_EQ(rng.draws(), 3);
}

TEST(RandomUtil, RectAndBoundsPassMinimumAsMax) {
    ScriptedRandom rng{0.25, 0.5};
    // The range runs from the far edge down to the near one: 10 - 0.25 * 10 = 7.5, where the usual
    // direction would give 2.5.
    const glm::vec2 point = RandomUtil::RandomRect(Rect{0, 0, 10, 20}, &rng);
    EXPECT_FLOAT_EQ(point.x, 7.5f);
    EXPECT_FLOAT_EQ(point.y, 10.0f);
    ScriptedRandom box{0.0, 0.5, 0.75};
    ExpectNear(RandomUtil::RandomBounds(Bounds{{0, 0, 0}, {4, 4, 4}}, &box), {4, 2, 1});
    ScriptedRandom vector{0.0, 0.5, 0.75};
    // Each component is (u - 0.5) * 2, so this one rises with the draw, from -1 at 0.
    ExpectNear(RandomUtil::RandomVector3(&vector), {-1, 0, 0.5f});
}

TEST(RandomUtil, ConeWithNoSpreadIsTheAxis) {
    Engine::Random::InitState(31);
    for (int i = 0; i < 20; ++i) {
        ExpectNear(RandomUtil::RandomCone(0.0f, 1.0f), {0, 1, 0});
    }
}

// One vector carries both the cone's axis and the length of the results, so it must not be zero.
struct ConeCase {
    glm::vec3 dirlen;
    float maxDegrees;
    Distribution dist;
    friend void PrintTo(const ConeCase& c, std::ostream* os) {
        *os << "(" << c.dirlen.x << "," << c.dirlen.y << "," << c.dirlen.z << ") "
            << c.maxDegrees << "deg dist " << static_cast<int>(c.dist);
    }
};

class RandomConeTest : public ::testing::TestWithParam<ConeCase> {};

TEST_P(RandomConeTest, StaysInsideTheConeAroundItsDirection) {
    const ConeCase& c = GetParam();
    Engine::Random::InitState(77);
    float widest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 v = RandomUtil::RandomCone(c.maxDegrees * 0.017453292f, c.dirlen, c.dist);
        // The ASSERT forms stop at the first bad sample instead of reporting up to 2000 failures.
        ASSERT_NEAR(glm::length(v), glm::length(c.dirlen), 1e-4f);
        const float angle = DegreesBetween(v, c.dirlen);
        ASSERT_LE(angle, c.maxDegrees + 0.01f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, c.maxDegrees * 0.9f);  // the spread is used, not collapsed onto the axis
}

// The axes include one pointing straight down, opposite to the +y axis of the scalar form, where a
// rotation between the two has no unique axis.
INSTANTIATE_TEST_SUITE_P(
    Directions, RandomConeTest,
    ::testing::Values(ConeCase{{0, 0, -1}, 30.0f, Distribution::linear},
                      ConeCase{{0, 2, 0}, 45.0f, Distribution::pow},
                      ConeCase{{0, -3, 0}, 60.0f, Distribution::inv_pow},
                      ConeCase{{1, 1, 0}, 10.0f, Distribution::linear}));

TEST(RandomUtil, ConeDistributionsShiftTheMeanAngle) {
    auto meanAngle = [](Distribution dist) {
        // Reseeding for each distribution lets all three work from the same sequence, so the means
        // differ by shape and not by luck.
        Engine::Random::InitState(5);
        double sum = 0;
        for (int i = 0; i < 4000; ++i) {
            sum += DegreesBetween(RandomUtil::RandomCone(1.0f, 1.0f, dist), {0, 1, 0});
        }
        return sum / 4000;
    };
    const double toward = meanAngle(Distribution::pow);
    const double even = meanAngle(Distribution::linear);
    const double rim = meanAngle(Distribution::inv_pow);
    // The cone is 1 radian wide, so an even spread averages half of 57.3 degrees. Squaring a
    // uniform draw lowers its mean to 1/3, and the inverse shape raises it to 2/3. With 4000
    // samples the standard error of the even mean is about 0.26 degrees, well inside 1.5.
    EXPECT_NEAR(even, 57.29578 / 2, 1.5);
    EXPECT_NEAR(toward, 57.29578 / 3, 1.5);
    EXPECT_NEAR(rim, 57.29578 * 2 / 3, 1.5);
}

TEST(RandomUtil, FactorAndScaleStayAroundTheBase) {
    Engine::Random::InitState(12);
    for (int i = 0; i < 500; ++i) {
        // The default spread is a tenth of the base, so 10 stays within 9 and 11.
        const float factor = RandomUtil::RandomFactor(10.0f);
        ASSERT_GE(factor, 9.0f);
        ASSERT_LE(factor, 11.0f);
        const glm::vec3 scale = RandomUtil::RandomScale(2.0f, 0.5f);
        // Exact equality shows that one factor is shared by the three axes, keeping proportions;
        // separate draws would almost surely differ.
        ASSERT_EQ(scale.x, scale.y);
        ASSERT_EQ(scale.y, scale.z);
        ASSERT_GE(scale.x, 1.0f);
        ASSERT_LE(scale.x, 3.0f);
    }
}

TEST(RandomUtil, RawDrawsAtTheTopOfTheEngineRange) {
    // The state is set again before each call because a draw moves it on. At the top of the range
    // the integer forms must stay below their maximum, and the float forms are held at 0.9999, so
    // a vector component reaches 0.9998 and not 1.
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_LT(RandomUtil::RndGenI(), INT_MAX);
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_LT(RandomUtil::RndGenU(), 0xFFFFFFFFu);
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_EQ(RandomUtil::RndGenF(), 0.9999f);
    Engine::Random::state_set(Testing::kNextValueIsOne);
    EXPECT_FLOAT_EQ(RandomUtil::RndGenV3().x, (0.9999f - 0.5f) * 2.0f);
}

}  // namespace
