/*
 * Vector arithmetic on glm types: tests, text, plane and space rotations, projections, clamping
 * and interpolation. The functions keep no state and mostly return a new vector, while the pointer
 * overloads write the result of their value twins back in place. Angles are degrees unless a
 * radians flag is set, and the measuring functions return degrees. Many functions build on the
 * vector forms of `Normalize`, which turn a very short input into the zero vector, and that
 * decides how they treat a degenerate axis.
 */
#include "framework/utils/VectorUtil.h"

#include "framework/utils/MathUtil.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace Quor::Utils {

namespace {

// Compared with a plain length, not a squared one.
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

float SquaredLength(glm::vec2 v) { return glm::dot(v, v); }
float SquaredLength(glm::vec3 v) { return glm::dot(v, v); }
float SquaredLength(glm::vec4 v) { return glm::dot(v, v); }

// +1 for values >= 0, -1 otherwise (so a zero difference counts as positive).
float SignOrPositive(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float ToRadians(float a, bool useRadians) { return useRadians ? a : a * MathUtil::DEG_TO_RAD; }

// acos of a cosine that rounding pushed just past ±1 would be NaN for parallel vectors.
float DegreesFromCosine(float cosine) {
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * MathUtil::RAD_TO_DEG;
}

glm::vec2 FromAngle(float radians, float length) {
    return {length * std::cos(radians), length * std::sin(radians)};
}

}  // namespace

// [SECTION] Special vectors and tests

glm::vec2 VectorUtil::NaNVector2() { return glm::vec2(kNaN); }
glm::vec3 VectorUtil::NaNVector3() { return glm::vec3(kNaN); }
glm::vec2 VectorUtil::PosInfVector2() { return glm::vec2(kInf); }
glm::vec3 VectorUtil::PosInfVector3() { return glm::vec3(kInf); }
glm::vec2 VectorUtil::NegInfVector2() { return glm::vec2(-kInf); }
glm::vec3 VectorUtil::NegInfVector3() { return glm::vec3(-kInf); }
// One NaN component makes the sum of squares NaN. Infinite components do not, since their squares
// add up to infinity.
bool VectorUtil::IsNaN(glm::vec2 v) { return std::isnan(SquaredLength(v)); }
bool VectorUtil::IsNaN(glm::vec3 v) { return std::isnan(SquaredLength(v)); }
bool VectorUtil::IsNaN(glm::vec4 v) { return std::isnan(SquaredLength(v)); }
bool VectorUtil::NearZeroVector(glm::vec2 v) { return SquaredLength(v) < MathUtil::EPSILON_SQR; }
bool VectorUtil::NearZeroVector(glm::vec3 v) { return SquaredLength(v) < MathUtil::EPSILON_SQR; }
bool VectorUtil::FuzzyEquals(glm::vec2 a, glm::vec2 b) {
    return FuzzyEquals(a, b, MathUtil::EPSILON_SQR);
}
bool VectorUtil::FuzzyEquals(glm::vec3 a, glm::vec3 b) {
    return FuzzyEquals(a, b, MathUtil::EPSILON_SQR);
}
// `epsilon` bounds the squared distance: 0.01 accepts points less than 0.1 apart.
bool VectorUtil::FuzzyEquals(glm::vec2 a, glm::vec2 b, float epsilon) {
    return SquaredLength(a - b) < epsilon;
}
bool VectorUtil::FuzzyEquals(glm::vec3 a, glm::vec3 b, float epsilon) {
    return SquaredLength(a - b) < epsilon;
}
bool VectorUtil::NearSameAxis(glm::vec3 a, glm::vec3 b, float epsilon) {
    // The dot product of unit vectors is 1 for the same direction and -1 for the opposite one, and
    // the inner `abs` accepts both. A zero vector stays zero under `Normalize`, giving a
    // difference of 1, so it fails for an `epsilon` up to 1.
    return std::abs(std::abs(glm::dot(Normalize(a), Normalize(b))) - 1.0f) < epsilon;
}

// [SECTION] Text

std::string VectorUtil::Stringify(glm::vec2 v) { return fmt::format("{0},{1}", v.x, v.y); }
std::string VectorUtil::Stringify(glm::vec3 v) {
    return fmt::format("{0},{1},{2}", v.x, v.y, v.z);
}
std::string VectorUtil::ToDetailedString(glm::vec2 v) {
    return fmt::format("<{0}, {1}>", v.x, v.y);
}
std::string VectorUtil::ToDetailedString(glm::vec3 v) {
    return fmt::format("<{0}, {1}, {2}>", v.x, v.y, v.z);
}

// [SECTION] Plane (2D)

float VectorUtil::Angle(glm::vec2 v) { return Angle(v.x, v.y); }
float VectorUtil::Angle(float x, float y) { return std::atan2(y, x) * MathUtil::RAD_TO_DEG; }

float VectorUtil::AngleBetween(glm::vec2 a, glm::vec2 b) {
    // The result is unsigned, from 0 to 180. A zero vector makes the quotient 0/0 and the result
    // NaN.
    return DegreesFromCosine(glm::dot(a, b) / (glm::length(a) * glm::length(b)));
}

float VectorUtil::AngleOff(glm::vec2 v, glm::vec2 axis) {
    if (SquaredLength(axis) < MathUtil::EPSILON) {
        return kNaN;
    }
    const glm::vec2 n = Normalize(axis);
    // The axis turned a quarter counter-clockwise, which gives the angle its sign. Against axis
    // (1, 0), the vector (0, 1) gives 90 and (0, -1) gives -90; the exact opposite (-1, 0) has a
    // zero product and gives +180.
    const glm::vec2 across{-n.y, n.x};
    return AngleBetween(v, n) * SignOrPositive(glm::dot(v, across));
}

glm::vec2 VectorUtil::AngleToVector2(float a, bool useRadians, bool yDominant) {
    const float r = ToRadians(a, useRadians);
    // With `yDominant` the angle starts at the y axis and grows toward x, so 90 degrees gives (1,
    // 0) instead of (0, 1).
    return yDominant ? glm::vec2(std::sin(r), std::cos(r)) : glm::vec2(std::cos(r), std::sin(r));
}

glm::vec2 VectorUtil::RotateBy(glm::vec2 v, float a, bool bUseRadians) {
    const double r = ToRadians(a, bUseRadians);
    const double c = std::cos(r);
    const double s = std::sin(r);
    // Positive angles turn counter-clockwise: (1, 0) by 90 degrees becomes (0, 1), up to rounding.
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(c * v.y + s * v.x)};
}

void VectorUtil::RotateBy(glm::vec2* v, float a, bool bUseRadians) {
    *v = RotateBy(*v, a, bUseRadians);
}

glm::vec2 VectorUtil::RotateToward(glm::vec2 from, glm::vec2 to, float a, bool bUseRadians) {
    const float fromAngle = std::atan2(from.y, from.x);
    const float toAngle = MathUtil::ShortenAngleToAnother(std::atan2(to.y, to.x), fromAngle, true);
    const float step = ToRadians(a, bUseRadians);
    // Only the sign of the difference is used, so the turn may pass `to`. If `to` lies 30 degrees
    // ahead, a step of 45 ends 15 beyond it, and a negative step turns away.
    const float angle = toAngle - fromAngle >= 0.0f ? fromAngle + step : fromAngle - step;
    return FromAngle(angle, glm::length(from));
}

glm::vec2 VectorUtil::RotateTowardClamped(glm::vec2 from, glm::vec2 to, float a,
                                          bool bUseRadians) {
    const float fromAngle = std::atan2(from.y, from.x);
    const float toAngle = MathUtil::ShortenAngleToAnother(std::atan2(to.y, to.x), fromAngle, true);
    const float turn = toAngle - fromAngle;
    // Limiting the step to the remaining turn stops it at `to`. The absolute value makes a
    // negative `a` turn toward `to` as well.
    const float step = std::min(std::abs(ToRadians(a, bUseRadians)), std::abs(turn));
    return FromAngle(fromAngle + SignOrPositive(turn) * step, glm::length(from));
}

glm::vec2 VectorUtil::Slerp(glm::vec2 from, glm::vec2 to, float t) {
    const float clamped = MathUtil::Clamp01(t);
    const float fromAngle = std::atan2(from.y, from.x);
    const float toAngle = std::atan2(to.y, to.x);
    const float angle =
        MathUtil::NormalizeAngle(fromAngle + (toAngle - fromAngle) * clamped, true);
    const float fromLength = glm::length(from);
    // Length and angle are blended separately: halfway from (2, 0) to (0, 4) lies length 3 at 45
    // degrees, whereas a straight blend would give (1, 2).
    const float length = fromLength + (glm::length(to) - fromLength) * clamped;
    return FromAngle(angle, length);
}

glm::vec2 VectorUtil::Orth(glm::vec2 v) { return {-v.y, v.x}; }

glm::vec2 VectorUtil::Reflect(glm::vec2 v, glm::vec2 normal) {
    // Needs a unit normal. With (0, 1), the vector (1, -1) becomes (1, 1); a normal of length 2
    // would subtract four times as much.
    return v - 2.0f * glm::dot(v, normal) * normal;
}

void VectorUtil::Reflect(glm::vec2* v, glm::vec2 normal) { *v = Reflect(*v, normal); }

glm::vec2 VectorUtil::Mirror(glm::vec2 v, glm::vec2 axis) {
    // Keeps the part along the axis and flips the part across it, the opposite of `Reflect`.
    // Dividing by the axis's squared length allows an axis of other than unit length: (1, 2) about
    // (3, 0) gives (1, -2). A zero axis gives NaN.
    return 2.0f * (glm::dot(v, axis) / glm::dot(axis, axis)) * axis - v;
}

void VectorUtil::Mirror(glm::vec2* v, glm::vec2 axis) { *v = Mirror(*v, axis); }

glm::vec2 VectorUtil::ClampToAxis(glm::vec2 v, glm::vec2 axis) {
    // Removing the part across the axis leaves the projection: (3, 4) on axis (5, 0) becomes (3,
    // 0). For a zero axis `across` is zero too, and `v` comes back unchanged.
    const glm::vec2 across = Normalize(glm::vec2(-axis.y, axis.x));
    return v - across * glm::dot(v, across);
}

glm::vec2 VectorUtil::SetLengthOnAxis(glm::vec2 v, glm::vec2 axis, float len) {
    const glm::vec2 n = Normalize(axis);
    // Swaps the component along the axis for `len` and keeps the rest: (3, 4) on axis (2, 0) with
    // `len` 10 becomes (10, 4). A zero axis leaves `v` as it is.
    return v + n * (len - glm::dot(v, n));
}

glm::vec3 VectorUtil::SetLengthOnAxis(glm::vec3 v, glm::vec3 axis, float len) {
    const glm::vec3 n = Normalize(axis);
    return v + n * (len - glm::dot(v, n));
}

glm::vec2 VectorUtil::Normalize(glm::vec2 v) {
    const float length = glm::length(v);
    // Very short vectors become zero instead of dividing by almost nothing. A NaN length fails the
    // comparison as well and also gives zero.
    return length > kNormalizeEpsilon ? v / length : glm::vec2(0.0f);
}

glm::vec3 VectorUtil::Normalize(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : glm::vec3(0.0f);
}

glm::vec2 VectorUtil::Normalize(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    // No length threshold here, unlike the vector overloads: two zeros give 0/0, which is NaN.
    return {x / length, y / length};
}

glm::vec3 VectorUtil::Normalize(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

// [SECTION] Space (3D)

float VectorUtil::AngleBetween(glm::vec3 a, glm::vec3 b) {
    return DegreesFromCosine(glm::dot(a, b) / (glm::length(a) * glm::length(b)));
}

glm::vec3 VectorUtil::GetForwardTangent(glm::vec3 forward, glm::vec3 up) {
    // Equals `forward` times the squared length of `up`, minus the part along `up`. With `up` (0,
    // 1, 0), (0, 3, 4) becomes (0, 0, 4). The result is not normalised, and is zero when the
    // inputs are parallel.
    return glm::cross(glm::cross(up, forward), up);
}

float VectorUtil::AngleOffAroundAxis(glm::vec3 v, glm::vec3 forward, glm::vec3 axis) {
    // `right` and `front` span the plane across the axis, so any part of `v` along the axis drops
    // out. With axis y and forward z, `right` is x, and a vector along x measures 90 degrees.
    const glm::vec3 right = Normalize(glm::cross(axis, forward));
    const glm::vec3 front = Normalize(glm::cross(right, axis));
    return std::atan2(glm::dot(v, right), glm::dot(v, front)) * MathUtil::RAD_TO_DEG;
}

glm::vec3 VectorUtil::RotateAroundAxis(glm::vec3 v, float a, glm::vec3 axis, bool bUseRadians) {
    // `angleAxis` expects a unit axis, hence the `Normalize`.
    return glm::angleAxis(ToRadians(a, bUseRadians), Normalize(axis)) * v;
}

// [SECTION] Components

glm::vec3 VectorUtil::Clamp(glm::vec3 input, glm::vec3 max, glm::vec3 min) {
    // The bounds arrive as max, then min, the reverse of `std::clamp`.
    return {MathUtil::Clamp(input.x, max.x, min.x), MathUtil::Clamp(input.y, max.y, min.y),
            MathUtil::Clamp(input.z, max.z, min.z)};
}

glm::vec3 VectorUtil::Clamp(glm::vec2 input, glm::vec2 max, glm::vec2 min) {
    return {MathUtil::Clamp(input.x, max.x, min.x), MathUtil::Clamp(input.y, max.y, min.y), 0.0f};
}

glm::vec3 VectorUtil::Round(glm::vec3 v) {
    return {MathUtil::RoundTo(v.x), MathUtil::RoundTo(v.y), MathUtil::RoundTo(v.z)};
}

float VectorUtil::GetMaxScalar(glm::vec2 v) { return std::max(v.x, v.y); }
float VectorUtil::GetMaxScalar(glm::vec3 v) { return std::max({v.x, v.y, v.z}); }
float VectorUtil::GetMaxScalar(glm::vec4 v) { return std::max({v.x, v.y, v.z, v.w}); }
float VectorUtil::GetMinScalar(glm::vec2 v) { return std::min(v.x, v.y); }
float VectorUtil::GetMinScalar(glm::vec3 v) { return std::min({v.x, v.y, v.z}); }
float VectorUtil::GetMinScalar(glm::vec4 v) { return std::min({v.x, v.y, v.z, v.w}); }
// The setters change a copy, so the caller must use the returned vector.
glm::vec2 VectorUtil::SetX(glm::vec2 v, float x) { return {x, v.y}; }
glm::vec2 VectorUtil::SetY(glm::vec2 v, float y) { return {v.x, y}; }
glm::vec3 VectorUtil::SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
glm::vec3 VectorUtil::SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
glm::vec3 VectorUtil::SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }

// [SECTION] Interpolation and averages

glm::vec2 VectorUtil::Lerp(glm::vec2 a, glm::vec2 b, float t) { return (b - a) * t + a; }
// `t` is not limited, so values outside 0 to 1 extrapolate beyond the end points.
glm::vec3 VectorUtil::Lerp(glm::vec3 a, glm::vec3 b, float t) { return (b - a) * t + a; }
glm::vec4 VectorUtil::Lerp(glm::vec4 a, glm::vec4 b, float t) { return (b - a) * t + a; }

glm::vec2 VectorUtil::SpeedLerp(glm::vec2 a, glm::vec2 b, float speed, float dt) {
    const float step = speed * dt;
    // Moves a fixed distance and lands on `b` instead of passing it. With speed 4 and dt 0.5 the
    // step is 2: (0, 0) toward (10, 0) reaches (2, 0), while (9, 0) goes straight to `b`.
    return step > glm::length(b - a) ? b : a + Normalize(b - a) * step;
}

glm::vec3 VectorUtil::SpeedLerp(glm::vec3 a, glm::vec3 b, float speed, float dt) {
    const float step = speed * dt;
    // When `a` equals `b`, `Normalize` returns zero rather than NaN, so a zero step leaves the
    // point where it is.
    return step > glm::length(b - a) ? b : a + Normalize(b - a) * step;
}

glm::vec2 VectorUtil::Average(glm::vec2 a, glm::vec2 b) { return (a + b) / 2.0f; }
glm::vec2 VectorUtil::Average(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (a + b + c) / 3.0f; }
glm::vec2 VectorUtil::Average(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    return (a + b + c + d) / 4.0f;
}
glm::vec3 VectorUtil::Average(glm::vec3 a, glm::vec3 b) { return (a + b) / 2.0f; }
glm::vec3 VectorUtil::Average(glm::vec3 a, glm::vec3 b, glm::vec3 c) { return (a + b + c) / 3.0f; }
glm::vec3 VectorUtil::Average(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    return (a + b + c + d) / 4.0f;
}

}  // namespace Quor::Utils
