/*
 * Turns raw draws from an `IRandom` into scalars, directions, rotations and points, and owns the
 * shared standard source. Draws that take a pointer resolve null to that source, while the float
 * range, factor and index draws go straight to `Engine::Random`. The vector and rotation functions
 * build on the scalar ones and keep each draw in a named local, which fixes the order a seeded
 * source is consumed in. Reordering those locals changes the results for a given seed.
 */
#include "framework/utils/RandomUtil.h"

#include "engine/random/Random.h"
#include "framework/utils/MathUtil.h"
#include "framework/utils/Vector3Ex.h"
#include "framework/utils/VectorUtil.h"

#include <cmath>

namespace Quor::Utils {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    // glm expects radians and a unit axis, so both arguments are converted here and callers may
    // pass degrees and an axis of another length.
    return glm::angleAxis(degrees * MathUtil::DEG_TO_RAD, VectorUtil::Normalize(axis));
}

// The shortest rotation taking the unit vector from onto the unit vector to.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float d = glm::dot(from, to);
    // Almost parallel vectors need no turn; glm's constructor takes w first, so this is the
    // identity.
    if (d >= 1.0f - 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // With d near -1 the general formula below would divide by an s close to zero.
    if (d <= -1.0f + 1e-6f) {
        // Opposite: any axis across from will do; avoid one parallel to it.
        glm::vec3 axis = glm::cross(from, glm::vec3(1.0f, 0.0f, 0.0f));
        // The cross product vanishes when from lies along x, in which case z is certain to be
        // across from it.
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(from, glm::vec3(0.0f, 0.0f, 1.0f));
        }
        return glm::angleAxis(MathUtil::PI, glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // Here s is 2cos(θ/2), so s / 2 is the quaternion's w, and the cross product, of length sin θ,
    // divided by s has length sin(θ/2). For perpendicular vectors d = 0, s = 1.414 and w = 0.707,
    // a 90 degree turn.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}
}  // namespace

// [SECTION] Sources

IRandom& RandomUtil::Standard() {
    // Built on the first call and kept as a function static, so every caller advances the same
    // source.
    static EngineRNG standard;
    return standard;
}

std::unique_ptr<IRandom> RandomUtil::CreateRNG(std::int32_t seed) {
    return std::make_unique<MicrosoftRNG>(seed);
}

std::unique_ptr<IRandom> RandomUtil::CreateRNG() { return std::make_unique<MicrosoftRNG>(); }

std::unique_ptr<VB_RNG> RandomUtil::CreateVB_RNG() { return std::make_unique<VB_RNG>(); }

std::unique_ptr<VB_RNG> RandomUtil::CreateVB_RNG(double seed) {
    return std::make_unique<VB_RNG>(seed);
}

// [SECTION] Scalars

float RandomUtil::Angle(IRandom& rng) { return rng.Next() * 360.0f; }

float RandomUtil::Radian(IRandom& rng) { return rng.Next() * MathUtil::TWO_PI; }

int RandomUtil::Pop(IRandom& rng) { return rng.Next(1000) % 2; }

// Maps the remainders 0 and 1 to -1 and +1.
int RandomUtil::Sign(IRandom& rng) { return (rng.Next(1000) % 2) * 2 - 1; }

bool RandomUtil::Bool(IRandom& rng) { return (rng.Next(1000) & 1) == 1; }

bool RandomUtil::Bool(IRandom& rng, float oddsOfTrue) {
    // The odds become a whole-number threshold: 0.25 gives 25000, so draws 0 to 24999 are true.
    // Odds under 0.00001 truncate to 0 and never succeed.
    return rng.Next(100000) < static_cast<std::int32_t>(oddsOfTrue * 100000.0f);
}

// 999 divides evenly by 3, so each remainder has 333 draws behind it; a bound of 1000 would favour
// -1.
int RandomUtil::Shift(IRandom& rng) { return rng.Next(999) % 3 - 1; }

float RandomUtil::Range(IRandom& rng, float max, float min) {
    const float span = max - min;
    // The scaling is done in double and narrowed afterwards. A max below min gives a negative
    // span, so the result runs downward from min.
    return min + static_cast<float>(rng.NextDouble() * static_cast<double>(span));
}

float RandomUtil::RangeFloat(IRandom& rng, float max, float min) { return Range(rng, max, min); }

std::int32_t RandomUtil::Range(IRandom& rng, std::int32_t max, std::int32_t min) {
    // The parameters arrive as (max, min) but the source takes (min, max), hence the swap.
    return rng.Next(min, max);
}

std::int32_t RandomUtil::RangeInt(IRandom& rng, std::int32_t max, std::int32_t min) {
    return rng.Next(min, max);
}

std::int32_t RandomUtil::RangeInt(std::int32_t min, std::int32_t max, IRandom* rng) {
    return OrStandard(rng).Next(min, max);
}

float RandomUtil::Range(float min, float max) { return Engine::Random::Range(min, max); }

float RandomUtil::Next() { return Standard().Next(); }

float RandomUtil::RandomFactor(float baseValue, float factor) {
    // A base of 10 with factor 0.1 draws between 9 and 11. A negative base makes the first bound
    // the larger one.
    return Engine::Random::Range((1.0f - factor) * baseValue, (1.0f + factor) * baseValue);
}

// `Param` indexes a span with the result, so it relies on the integer range leaving count out.
int RandomUtil::EngineIndex(int count) { return Engine::Random::Range(0, count); }

// [SECTION] Vectors and rotations

glm::vec3 RandomUtil::OnUnitSphere(IRandom& rng) {
    const float theta = rng.Next() * MathUtil::TWO_PI;
    const float phi = rng.Next() * MathUtil::TWO_PI;
    // The squares sum to sin²θ + cos²θ = 1, so the result needs no normalising.
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

glm::vec2 RandomUtil::OnUnitCircle(IRandom& rng) {
    const float a = rng.Next() * MathUtil::TWO_PI;
    return {std::sin(a), std::cos(a)};
}

glm::vec3 RandomUtil::InsideUnitSphere(IRandom& rng) {
    // Stored first so that the length is the third draw; in a single product the operand order
    // would be unspecified.
    const glm::vec3 direction = OnUnitSphere(rng);
    return direction * rng.Next();
}

glm::vec2 RandomUtil::InsideUnitCircle(IRandom& rng) {
    const glm::vec2 direction = OnUnitCircle(rng);
    return direction * rng.Next();
}

glm::vec3 RandomUtil::AroundAxis(IRandom& rng, glm::vec3 axis) {
    const float angle = Angle(rng);
    // The reference must not line up with axis, because the tangent is derived from the two
    // together.
    const glm::vec3 reference = VectorUtil::NearSameAxis(axis, kForward) ? kUp : kForward;
    return AngleAxis(angle, axis) * VectorUtil::GetForwardTangent(reference, axis);
}

glm::quat RandomUtil::Rotation(IRandom& rng) {
    // Drawn before the call because C++ leaves the evaluation order of function arguments open.
    const float angle = Angle(rng);
    return AngleAxis(angle, OnUnitSphere(rng));
}

glm::vec2 RandomUtil::RandomRect(const Rect& rect, IRandom* rng) {
    IRandom& source = OrStandard(rng);
    // The minimum goes in as max, so a draw r gives xMax - r * width. With edges 2 and 6, r = 0.25
    // gives 5 and r = 0 gives 6. Swapping the arguments would mirror every seeded result.
    const float x = RangeFloat(source, rect.xMin(), rect.xMax());
    const float y = RangeFloat(source, rect.yMin(), rect.yMax());
    return {x, y};
}

glm::vec3 RandomUtil::RandomBounds(const Bounds& bounds, IRandom* rng) {
    IRandom& source = OrStandard(rng);
    const float x = RangeFloat(source, bounds.min.x, bounds.max.x);
    const float y = RangeFloat(source, bounds.min.y, bounds.max.y);
    const float z = RangeFloat(source, bounds.min.z, bounds.max.z);
    return {x, y, z};
}

glm::vec3 RandomUtil::RandomVector3(IRandom* rng) {
    IRandom& source = OrStandard(rng);
    // Maps a draw from [0, 1) to [-1, 1), so 0.25 becomes -0.5. The components are independent, so
    // the vector fills a cube and can be longer than 1.
    const float x = (source.Next() - 0.5f) * 2.0f;
    const float y = (source.Next() - 0.5f) * 2.0f;
    const float z = (source.Next() - 0.5f) * 2.0f;
    return {x, y, z};
}

glm::vec3 RandomUtil::RandomCone(float maxangle, float length, RandomDistribution dist) {
    IRandom& standard = Standard();
    const float u = standard.Next();
    // Both draws happen before the switch, so each distribution consumes the same two values.
    float w = standard.Next();
    switch (dist) {
        case RandomDistribution::pow:
            // Squaring pulls w toward 0, the axis: 0.5 becomes 0.25.
            w = w * w;
            break;
        case RandomDistribution::inv_pow:
            // The mirror image of the square, pushing w toward 1, the rim: 0.5 becomes 0.75.
            w = 1.0f - (1.0f - w) * (1.0f - w);
            break;
        case RandomDistribution::linear:
            break;
    }
    const float azimuth = u * MathUtil::TWO_PI;
    // As w goes from 0 to 1 the elevation moves maxangle radians away from -PI_2, the end that
    // stands for the cone's axis.
    const float elevation = w * maxangle - MathUtil::PI_2;
    return Vector3Ex::Cartesian({azimuth, elevation, length});
}

glm::vec3 RandomUtil::RandomCone(float maxangle, glm::vec3 dirlen, RandomDistribution dist) {
    // Drawn around the up axis and turned afterwards. It runs before the zero check, so a zero
    // dirlen still uses two draws of the standard source.
    const glm::vec3 cone = RandomCone(maxangle, glm::length(dirlen), dist);
    const glm::vec3 direction = VectorUtil::Normalize(dirlen);
    if (direction == glm::vec3(0.0f)) {
        return cone;  // a zero length: the cone is the zero vector whatever its turn
    }
    return FromToRotation(kUp, direction) * cone;
}

glm::vec3 RandomUtil::RandomScale(float baseValue, float factor) {
    // One draw fills all three components, which keeps proportions intact.
    return glm::vec3(RandomFactor(baseValue, factor));
}

// [SECTION] Raw draws on the standard source

std::int32_t RandomUtil::RndGenI() { return Standard().Next(0, 2147483647); }

std::uint32_t RandomUtil::RndGenU() { return Standard().Next(0xFFFFFFFFu); }

float RandomUtil::RndGenF() { return Standard().Next(); }

glm::vec3 RandomUtil::RndGenV3() {
    // Same mapping and draw order as `RandomVector3` without a source.
    const float x = (RndGenF() - 0.5f) * 2.0f;
    const float y = (RndGenF() - 0.5f) * 2.0f;
    const float z = (RndGenF() - 0.5f) * 2.0f;
    return {x, y, z};
}

}  // namespace Quor::Utils
