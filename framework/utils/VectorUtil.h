// Operations on 2D, 3D and 4D float vectors (glm) that glm itself lacks: special vectors, text,
// planar angles and rotations, reflections, axis projections, fuzzy tests, interpolation and
// averages. Start with the [SECTION] index: Special vectors and tests, Text, Plane, Space,
// Components, Interpolation and averages.
//
// Angles are degrees unless a flag selects radians; 2D angles run counter-clockwise from +x.
// "Normalised" means `Normalize`, which gives the zero vector for |v| <= 1e-5. Forms that
// change a vector in place take it by pointer (`RotateBy(&v, 90)`), beside the by-value forms.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

namespace Quor::Utils {

namespace Details {
template <class Vector>
concept PlaneOrSpaceVector = std::is_same_v<Vector, glm::vec2> || std::is_same_v<Vector, glm::vec3>;

template <class Range>
using RangeElement = std::remove_cvref_t<decltype(*std::begin(std::declval<const Range&>()))>;
}  // namespace Details

class VectorUtil {
public:
    VectorUtil() = delete;

    // [SECTION] Special vectors and tests

    static glm::vec2 NaNVector2();
    static glm::vec3 NaNVector3();
    static glm::vec2 PosInfVector2();
    static glm::vec3 PosInfVector3();
    static glm::vec2 NegInfVector2();
    static glm::vec3 NegInfVector3();
    /// Some component is NaN.
    static bool IsNaN(glm::vec2 v);
    static bool IsNaN(glm::vec3 v);
    static bool IsNaN(glm::vec4 v);
    /// Squared length < 1e-7.
    static bool NearZeroVector(glm::vec2 v);
    static bool NearZeroVector(glm::vec3 v);
    /// Squared length of a - b < 1e-7.
    static bool FuzzyEquals(glm::vec2 a, glm::vec2 b);
    static bool FuzzyEquals(glm::vec3 a, glm::vec3 b);
    /// Squared length of a - b < epsilon: epsilon is compared with a squared length.
    static bool FuzzyEquals(glm::vec2 a, glm::vec2 b, float epsilon);
    static bool FuzzyEquals(glm::vec3 a, glm::vec3 b, float epsilon);
    /// Parallel or opposite: |dot(â, b̂)| differs from 1 by less than epsilon.
    static bool NearSameAxis(glm::vec3 a, glm::vec3 b, float epsilon = 0.0001f);

    // [SECTION] Text

    /// The components in shortest round-trip form joined by "," ("1,2.5").
    static std::string Stringify(glm::vec2 v);
    static std::string Stringify(glm::vec3 v);
    /// "<x, y>" and "<x, y, z>".
    static std::string ToDetailedString(glm::vec2 v);
    static std::string ToDetailedString(glm::vec3 v);

    // [SECTION] Plane (2D)

    /// atan2(y, x) in degrees, in (-180, 180].
    static float Angle(glm::vec2 v);
    static float Angle(float x, float y);
    /// The unsigned angle between a and b in [0, 180]; NaN for a zero-length input.
    static float AngleBetween(glm::vec2 a, glm::vec2 b);
    /// The signed angle from axis to v; NaN when axis is (near) zero.
    static float AngleOff(glm::vec2 v, glm::vec2 axis);
    /// (cos a, sin a), or (sin a, cos a) when yDominant.
    static glm::vec2 AngleToVector2(float a, bool useRadians = false, bool yDominant = false);
    /// v turned counter-clockwise by a (computed in double).
    static glm::vec2 RotateBy(glm::vec2 v, float a, bool bUseRadians = false);
    static void RotateBy(glm::vec2* v, float a, bool bUseRadians = false);
    /// from turned toward to by a, keeping its length; the step may pass the target.
    static glm::vec2 RotateToward(glm::vec2 from, glm::vec2 to, float a, bool bUseRadians = false);
    /// As `RotateToward`, stopping at the target's direction.
    static glm::vec2 RotateTowardClamped(glm::vec2 from, glm::vec2 to, float a,
                                         bool bUseRadians = false);
    /// Angle and length interpolated directly (not along the shorter turn); t clamped.
    static glm::vec2 Slerp(glm::vec2 from, glm::vec2 to, float t);
    /// (-y, x).
    static glm::vec2 Orth(glm::vec2 v);
    /// v - 2 dot(v, normal) normal; normal taken as unit.
    static glm::vec2 Reflect(glm::vec2 v, glm::vec2 normal);
    static void Reflect(glm::vec2* v, glm::vec2 normal);
    /// v mirrored across the line of axis.
    static glm::vec2 Mirror(glm::vec2 v, glm::vec2 axis);
    static void Mirror(glm::vec2* v, glm::vec2 axis);
    /// v with its part across axis removed.
    static glm::vec2 ClampToAxis(glm::vec2 v, glm::vec2 axis);
    /// v with its part along axis set to len.
    static glm::vec2 SetLengthOnAxis(glm::vec2 v, glm::vec2 axis, float len);
    static glm::vec3 SetLengthOnAxis(glm::vec3 v, glm::vec3 axis, float len);
    /// v / |v|, or the zero vector when |v| <= 1e-5 (never NaN).
    static glm::vec2 Normalize(glm::vec2 v);
    static glm::vec3 Normalize(glm::vec3 v);
    /// Each component divided by the length, with no guard (zero gives NaN).
    static glm::vec2 Normalize(float x, float y);
    static glm::vec3 Normalize(float x, float y, float z);

    // [SECTION] Space (3D)

    /// The unsigned angle between a and b in degrees.
    static float AngleBetween(glm::vec3 a, glm::vec3 b);
    /// (up × forward) × up: forward with its part along up removed, scaled by |up|².
    static glm::vec3 GetForwardTangent(glm::vec3 forward, glm::vec3 up);
    /// The signed angle of v around axis, measured from forward, in degrees.
    static float AngleOffAroundAxis(glm::vec3 v, glm::vec3 forward, glm::vec3 axis);
    /// v rotated by a about axis.
    static glm::vec3 RotateAroundAxis(glm::vec3 v, float a, glm::vec3 axis,
                                      bool bUseRadians = false);

    // [SECTION] Components

    /// Each component with `MathUtil::Clamp(c, max, min)`: min wins when they cross.
    static glm::vec3 Clamp(glm::vec3 input, glm::vec3 max, glm::vec3 min);
    /// The 2D form; the result has z = 0.
    static glm::vec3 Clamp(glm::vec2 input, glm::vec2 max, glm::vec2 min);
    /// Each component to the nearest integer, halves to even.
    static glm::vec3 Round(glm::vec3 v);
    static float GetMaxScalar(glm::vec2 v);
    static float GetMaxScalar(glm::vec3 v);
    static float GetMaxScalar(glm::vec4 v);
    static float GetMinScalar(glm::vec2 v);
    static float GetMinScalar(glm::vec3 v);
    static float GetMinScalar(glm::vec4 v);
    static glm::vec2 SetX(glm::vec2 v, float x);
    static glm::vec2 SetY(glm::vec2 v, float y);
    static glm::vec3 SetX(glm::vec3 v, float x);
    static glm::vec3 SetY(glm::vec3 v, float y);
    static glm::vec3 SetZ(glm::vec3 v, float z);

    // [SECTION] Interpolation and averages

    /// (b - a) * t + a, not clamped.
    static glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);
    static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
    static glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t);
    /// a moved toward b by speed * dt, stopping at b.
    static glm::vec2 SpeedLerp(glm::vec2 a, glm::vec2 b, float speed, float dt);
    static glm::vec3 SpeedLerp(glm::vec3 a, glm::vec3 b, float speed, float dt);
    static glm::vec2 Average(glm::vec2 a, glm::vec2 b);
    static glm::vec2 Average(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    static glm::vec2 Average(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
    static glm::vec3 Average(glm::vec3 a, glm::vec3 b);
    static glm::vec3 Average(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    static glm::vec3 Average(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

    /// The component-wise sum of any sequence of 2D or 3D vectors (arrays, spans, lists...).
    template <class Range>
        requires Details::PlaneOrSpaceVector<Details::RangeElement<Range>>
    static Details::RangeElement<Range> Sum(const Range& vectors) {
        Details::RangeElement<Range> sum(0.0f);
        for (const auto& v : vectors) {
            sum += v;
        }
        return sum;
    }

    /// The mean of a sequence of 2D or 3D vectors; zero when it is empty.
    template <class Range>
        requires Details::PlaneOrSpaceVector<Details::RangeElement<Range>>
    static Details::RangeElement<Range> Average(const Range& vectors) {
        Details::RangeElement<Range> sum(0.0f);
        std::size_t count = 0;
        for (const auto& v : vectors) {
            sum += v;
            ++count;
        }
        return count == 0 ? sum : sum / static_cast<float>(count);
    }

    /// The unit vector at the mean of the items' angles; zero when empty or an angle is NaN.
    template <class Range>
        requires std::is_same_v<Details::RangeElement<Range>, glm::vec2>
    static glm::vec2 PolarAverage(const Range& vectors) {
        float sum = 0.0f;
        std::size_t count = 0;
        for (const glm::vec2& v : vectors) {
            sum += std::atan2(v.y, v.x);
            ++count;
        }
        if (count == 0 || std::isnan(sum)) {
            return glm::vec2(0.0f);
        }
        const float mean = sum / static_cast<float>(count);
        return {std::cos(mean), std::sin(mean)};
    }

    /// The unit vector at the mean polar angle acos(z / |v|) and mean azimuth atan(y / x);
    /// zero when empty or a polar angle is NaN.
    template <class Range>
        requires std::is_same_v<Details::RangeElement<Range>, glm::vec3>
    static glm::vec3 SphericalAverage(const Range& vectors) {
        float polar = 0.0f;
        float azimuth = 0.0f;
        std::size_t count = 0;
        for (const glm::vec3& v : vectors) {
            polar += std::acos(v.z / glm::length(v));
            azimuth += std::atan(v.y / v.x);
            ++count;
        }
        if (count == 0 || std::isnan(polar)) {
            return glm::vec3(0.0f);
        }
        const float phi = polar / static_cast<float>(count);
        const float theta = azimuth / static_cast<float>(count);
        return {std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi)};
    }
};

}  // namespace Quor::Utils
