// The framework's static numeric toolbox: constants, fuzzy tests, clamping and wrapping,
// rounding (halves to even), interpolation, easing and angle arithmetic.
// Start with the [SECTION] index: Constants, Tests, Sign, Clamping, Wrapping, Rounding,
// Interpolation, Angles, Units, then Reductions, Number theory, Coordinates and random points,
// Vectors colours and rectangles (implemented in MathUtilAggregates.cpp). Single precision
// unless a comment says double; bound pairs are (value, max, min) with min defaulting to 0,
// except `Limit(min, max, v)`. Colours are glm::vec4 (r, g, b, a).
#pragma once

#include "framework/utils/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

namespace Quor::Utils {

namespace Details {
/// Halves a float step until 1 + step / 2 rounds back to 1.
constexpr float MachineEpsilon() {
    float epsilon = 1.0f;
    while (static_cast<float>(1.0f + epsilon * 0.5f) > 1.0f) {
        epsilon *= 0.5f;
    }
    return epsilon;
}
}  // namespace Details

class MathUtil {
public:
    MathUtil() = delete;

    // [SECTION] Constants

    static constexpr float PI = 3.1415927f;
    static constexpr float PI_2 = 1.5707964f;
    static constexpr float PI_3 = 1.0471976f;
    static constexpr float PI_4 = 0.7853982f;
    static constexpr float PI_8 = 0.3926991f;
    static constexpr float PI_16 = 0.19634955f;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float THREE_PI_2 = 4.712389f;
    static constexpr float E = 2.7182817f;
    static constexpr float LN10 = 2.3025851f;
    static constexpr float LN2 = 0.6931472f;
    static constexpr float LOG10E = 0.4342945f;
    static constexpr float LOG2E = 1.442695f;
    static constexpr float SQRT1_2 = 0.70710677f;
    static constexpr float SQRT2 = 1.4142135f;
    static constexpr float DEG_TO_RAD = 0.017453292f;
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr int B_16 = 65536;
    static constexpr std::int64_t B_31 = 2147483648LL;
    static constexpr std::int64_t B_32 = 4294967296LL;
    static constexpr std::int64_t B_48 = 281474976710656LL;
    static constexpr std::int64_t B_53 = 9007199254740992LL;
    static constexpr std::uint64_t B_63 = 9223372036854775808ULL;
    static constexpr std::uint64_t B_64_m1 = 18446744073709551615ULL;
    static constexpr float ONE_THIRD = 0.33333334f;
    static constexpr float TWO_THIRDS = 0.6666667f;
    static constexpr float ONE_SIXTH = 0.16666667f;
    static constexpr float COS_PI_3 = 0.5f;          ///< cos(π/3)
    static constexpr float SIN_2PI_3 = 0.8660254f;   ///< sin(2π/3)
    static constexpr float CIRCLE_ALPHA = 0.5522848f;  ///< Bézier handle for a quarter circle
    static constexpr bool ONN = true;
    static constexpr bool OFF = false;
    static constexpr float SHORT_EPSILON = 0.1f;
    static constexpr float PERC_EPSILON = 0.001f;
    static constexpr float EPSILON = 0.0001f;  ///< default tolerance of the fuzzy comparisons
    static constexpr float EPSILON_SQR = 1e-7f;  ///< squared-length tolerance of the vector tests
    static constexpr float MACHINE_SNG_EPSILON = Details::MachineEpsilon();  ///< 2^-23
    static constexpr float MS2KMH = 3.6f;
    static constexpr float KMH2MS = 1.0f / MS2KMH;

    /// Shapes of `EvaluateTilt`.
    enum class TiltMode : int { linear = 0, pow2 = 1, ipow2 = 2, pow4 = 3, ipow4 = 4 };

    // [SECTION] Tests

    static bool IsReal(float f);
    static bool IsReal(double f);
    /// True only for +0 and -0: the threshold is the smallest subnormal, not `EPSILON`.
    static bool IsZero(float x);
    /// |x| >= the smallest subnormal; false for NaN.
    static bool IsNonZero(float x);
    /// |a - b| as float <= the smallest subnormal.
    static bool Approximately(double a, double b);
    static bool IsOddNumber(int num);
    static bool IsPowerOfTwo(std::uint64_t value);
    /// min <= value <= max.
    static bool InRange(float value, float max, float min = 0.0f);
    static bool InRange(int value, int max, int min = 0);
    /// min < value < max.
    static bool InRangeExclusive(float value, float max, float min = 0.0f);
    /// 0 <= value < bound.
    static bool InBounds(int value, int bound);
    /// |a - b| < epsilon.
    static bool FuzzyEqual(float a, float b, float epsilon = EPSILON);
    /// exclusive: a < b - epsilon; else a < b + epsilon.
    static bool FuzzyLessThan(float a, float b, float epsilon, bool exclusive);
    static bool FuzzyLessThan(float a, float b, bool exclusive);
    /// exclusive: a > b + epsilon; else a > b - epsilon.
    static bool FuzzyGreaterThan(float a, float b, float epsilon, bool exclusive);
    static bool FuzzyGreaterThan(float a, float b, bool exclusive);

    // [SECTION] Sign and parts of a number

    /// NaN for NaN, 0 for ±0, else ±1.
    static float Sign(float value);
    /// As `Sign`, but valueOnZero for ±0.
    static float Sign(float value, float valueOnZero);
    static int Sign(int x);
    /// value without its fraction, toward zero.
    static float Truncate(float value);
    /// The floating remainder of value / 1, keeping the sign (-1.25 gives -0.25).
    static float Shear(float value);

    // [SECTION] Clamping

    /// max(min, min(max, input)): min when max < min; NaN passes through.
    static std::int16_t Clamp(std::int16_t input, std::int16_t max, std::int16_t min = 0);
    static int Clamp(int input, int max, int min = 0);
    static std::int64_t Clamp(std::int64_t input, std::int64_t max, std::int64_t min = 0);
    static float Clamp(float input, float max, float min = 0.0f);
    /// [0, 1]; NaN passes through.
    static float Clamp01(float input);
    /// defaultValue when input is outside [min, max], else input.
    static std::int16_t ClampOrDefault(std::int16_t input, std::int16_t max, std::int16_t min,
                                       std::int16_t defaultValue);
    static int ClampOrDefault(int input, int max, int min, int defaultValue);
    static std::int64_t ClampOrDefault(std::int64_t input, std::int64_t max, std::int64_t min,
                                       std::int64_t defaultValue);
    static float ClampOrDefault(float input, float max, float min, float defaultValue);
    /// input when it is one of the enumeration's declared values, else defaultValue.
    /// C++ cannot list an enumeration's values, so the caller passes them.
    template <class Enum>
    static int ClampOrDefault(int input, int defaultValue, std::initializer_list<Enum> declared) {
        for (const Enum value : declared) {
            if (static_cast<int>(value) == input) {
                return input;
            }
        }
        return defaultValue;
    }
    /// v < min: min; v > max: max; else v.
    static float Limit(float min, float max, float v);
    static int Limit(int min, int max, int v);
    /// target when |value - target| < epsilon, else value.
    static float Slam(float value, float target, float epsilon = EPSILON);

    // [SECTION] Wrapping (results in [min, max))

    static float Wrap01(float value);
    /// min when max == min.
    static int Wrap(int value, int max, int min = 0);
    static std::int64_t Wrap(std::int64_t value, std::int64_t max, std::int64_t min = 0);
    static float Wrap(float value, float max, float min = 0.0f);
    static float ArithWrap(float value, float max, float min = 0.0f);

    // [SECTION] Rounding (exact halves go to the even neighbour)

    /// The nearest multiple of base^-place.
    static float RoundTo(float value, int place = 0, unsigned base = 10);
    /// Down to a multiple of base^-place; a negative place rounds to tens, hundreds...
    static float FloorTo(float value, int place = 0, unsigned base = 10);
    /// Up to a multiple of base^-place.
    static float CeilTo(float value, int place = 0, unsigned base = 10);
    static float RoundToInterval(float value, float interval);
    static float RoundToInterval(float value, float interval, float mean);
    static float FloorToInterval(float value, float interval);
    static float FloorToInterval(float value, float interval, float mean);
    static float CeilToInterval(float value, float interval);
    static float CeilToInterval(float value, float interval, float mean);

    // [SECTION] Interpolation, proportions and curves

    /// (b - a) * weight + a, not clamped.
    static float Interpolate(float a, float b, float weight);
    /// The float interpolation rounded to the nearest integer.
    static int Interpolate(int a, int b, float weight);
    /// a moved toward b by speed * dt, stopping at b.
    static float SpeedLerp(float a, float b, float speed, float dt);
    static float AccelerativeLerp(float a, float b, float accel, float dt);
    /// (a - b) * (1 - t)^dt + b: the same result however dt is split.
    static float LerpDt(float a, float b, float t, float dt);
    /// value in [bmin, bmax] mapped onto [dmin, dmax]; NaN when bmin == bmax.
    static float Remap(float bmin, float bmax, float dmin, float dmax, float value);
    /// The float mapping truncated toward zero; dmin when bmin == bmax.
    static int Remap(int bmin, int bmax, int dmin, int dmax, int value);
    /// (value - min) / (max - min); 0 for an empty range.
    static float PercentageMinMax(float value, float max, float min);
    static float PercentageMinMax(float value, float max);
    /// (value - max) / (min - max); 0 for an empty range.
    static float PercentageOffMinMax(float value, float max, float min);
    static float PercentageOffMinMax(float value, float max);
    static float AddFactor(float value, float factor);
    static float SubFactor(float value, float factor);
    /// ln(value) / ln(base).
    static double LogBaseOf(double value, double base);
    /// 2^-23, the single-precision machine epsilon.
    static constexpr float ComputeMachineEpsilon() { return Details::MachineEpsilon(); }
    /// A quartic through (0, 0) and (1, 1): ease 0 slow start, 0.5 linear, 1 slow end.
    static float EaseCubic(float ease, float time);
    static float EvaluateTilt(TiltMode mode, float value);

    // [SECTION] Angles (degrees unless useRadians)

    static float RadiansToDegrees(float angle);
    static float DegreesToRadians(float angle);
    /// atan2(y2 - y1, x2 - x1) in radians.
    static float AngleBetween(float x1, float y1, float x2, float y2);
    /// Into [-half, half).
    static float NormalizeAngle(float angle, bool useRadians);
    static float ClampIn180(float a, bool bUseRadians = false);
    /// Into [0, full).
    static float ClampIn360(float a, bool bUseRadians = false);
    /// The signed shortest turn from a1 to a2, in (-half, half].
    static float NearestAngleBetween(float a1, float a2, bool useRadians);
    /// dep moved by whole turns to within half a turn of ind.
    static float ShortenAngleToAnother(float dep, float ind, bool useRadians);
    /// dep moved by whole turns into [ind, ind + full].
    static float NormalizeAngleToAnother(float dep, float ind, bool useRadians);
    /// a turned toward b by weight of their difference; the turn is not shortened.
    static float InterpolateAngle(float a, float b, float weight, bool useRadians);
    /// angle brought within one turn of zero, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// atan2(sin a, cos a), in [-π, π].
    static float RadNorm(float a);
    static float RadDist(float a, float b);
    static float RadAdd(float a, float b);
    /// value kept within limit radians of baseRadian.
    static float LimitAngle(float limit, float value, float baseRadian = 0.0f);
    /// limit >= the shortest difference between baseRadian and value, taken in degrees.
    static bool CheckInsideLimitAngle(float limit, float value, float baseRadian = 0.0f);

    // [SECTION] Units (to metres and radians)

    static float Kilometers(float v);
    static float Meters(float v);
    static float Centimeters(float v);
    static float Millimeters(float v);
    static float Degrees(float v);
    static float Radians(float v);

    // [SECTION] Reductions

    /// The sum in the array's own type, wrapping on overflow; 0 when empty.
    static std::int16_t Sum(std::span<const std::int16_t> arr);
    static std::int32_t Sum(std::span<const std::int32_t> arr);
    static std::int64_t Sum(std::span<const std::int64_t> arr);
    static float Sum(std::span<const float> arr);
    /// arr[startIndex] + ... + arr[min(endIndex, length - 1)], both ends inclusive; 0 when the
    /// range is empty; std::out_of_range naming startIndex when it is negative.
    static std::int32_t Sum(std::span<const std::int32_t> arr, int startIndex,
                            int endIndex = std::numeric_limits<int>::max());
    /// The product of the elements as floats; NaN for an empty array.
    static float Product(std::span<const std::int16_t> arr);
    static float Product(std::span<const std::int32_t> arr);
    static float Product(std::span<const std::int64_t> arr);
    static float Product(std::span<const float> arr);
    /// The product of a sequence of floats that is not a contiguous array (a list, a view...);
    /// 1 for an empty sequence.
    template <class Range>
        requires(!std::convertible_to<const Range&, std::span<const float>>) &&
                std::convertible_to<decltype(*std::begin(std::declval<const Range&>())), float>
    static float Product(const Range& coll) {
        float product = 1.0f;
        for (const float value : coll) {
            product *= value;
        }
        return product;
    }
    /// (sum of the elements as floats) / length; NaN for an empty array.
    static float Average(std::span<const std::int16_t> values);
    static float Average(std::span<const std::int32_t> values);
    static float Average(std::span<const std::int64_t> values);
    static float Average(std::span<const float> values);
    static float Average(float a, float b);
    static float Average(float a, float b, float c);
    static float Average(float a, float b, float c, float d);
    /// The smallest or largest element; NaN for an empty float array, 0 for an empty int one.
    static float Min(std::span<const float> args);
    static float Max(std::span<const float> args);
    static std::int16_t Min(std::span<const std::int16_t> args);
    static std::int16_t Max(std::span<const std::int16_t> args);
    static std::int32_t Min(std::span<const std::int32_t> args);
    static std::int32_t Max(std::span<const std::int32_t> args);
    static std::int64_t Min(std::span<const std::int64_t> args);
    static std::int64_t Max(std::span<const std::int64_t> args);
    static unsigned Max(unsigned a, unsigned b);

    // [SECTION] Number theory (64-bit results wrap: factorials above 20! are not meaningful)

    static bool IsPrime(std::int64_t value);
    /// Euclid on |m| and |n|; GCD(x, 0) = |x|, GCD(0, 0) = 0.
    static std::int32_t GCD(std::int32_t m, std::int32_t n);
    static std::int64_t GCD(std::int64_t m, std::int64_t n);
    static bool IsRelativelyPrime(std::int16_t m, std::int16_t n);
    static bool IsRelativelyPrime(std::int32_t m, std::int32_t n);
    static bool IsRelativelyPrime(std::int64_t m, std::int64_t n);
    /// m * n / GCD(m, n) in wrapping 32-bit arithmetic; 0 when GCD is 0.
    static std::int32_t LCM(std::int32_t m, std::int32_t n);
    /// All positive divisors of |value|, ascending; empty for 0. std::out_of_range naming value
    /// for -2147483648, whose divisor 2^31 is no int.
    static std::vector<std::int32_t> FactorsOf(std::int32_t value);
    /// Every common divisor of m and n, ascending; empty when either is 0.
    static std::vector<std::int32_t> CommonFactorsOf(std::int32_t m, std::int32_t n);
    /// value!; 1 for 0.
    static std::int64_t Factorial(unsigned value);
    /// base! / (base - exp)!; std::out_of_range naming exp when exp > base.
    static std::int64_t FallingFactorial(unsigned base, unsigned exp);
    /// (base + exp - 1)! / (base - 1)!; std::out_of_range naming base when base is 0.
    static std::int64_t RisingFactorial(unsigned base, unsigned exp);
    /// FallingFactorial(n, k) / k!.
    static std::int64_t BinCoef(unsigned n, unsigned k);
    /// RisingFactorial(n, k) / k!.
    static std::int64_t RisingBinCoef(unsigned n, unsigned k);

    // [SECTION] Coordinates and random points

    /// π √((a² + b²) / 2) for full axis lengths a and b (π d for a circle of diameter d).
    static float ApproxCircumOfEllipse(float a, float b);
    /// pos = (angle, radius) to (radius cos angle, radius sin angle).
    static glm::vec2 SphericalToCartesian(glm::vec2 pos);
    /// pos = (θ, r, φ) to (r sin φ cos θ, r sin φ sin θ, r cos φ).
    static glm::vec3 SphericalToCartesian(glm::vec3 pos);
    /// (atan(y / x), |pos|): the angle lies in (-π/2, π/2), so x < 0 maps to the opposite side.
    static glm::vec2 CartesianToSpherical(glm::vec2 pos);
    /// (atan(y / x), r, acos(z / r)).
    static glm::vec3 CartesianToSpherical(glm::vec3 pos);
    /// r in [minRadius, maxRadius], then θ in [0, 2π], both by the engine's inclusive draw.
    static glm::vec2 RandomCircle2D(float minRadius, float maxRadius);
    static glm::vec2 RandomCircle2D(float radius);
    /// r, then θ in [0, 2π], then φ in [0, π], by the engine's inclusive draw.
    static glm::vec3 RandomCircle(float minRadius, float maxRadius);
    static glm::vec3 RandomCircle(float radius);
    /// The engine's inclusive draw between (1 - factor) and (1 + factor) times baseValue.
    static float RandomFactor(float baseValue, float factor = 0.1f);
    /// (s, s, s) with s = `RandomFactor(baseValue, factor)`.
    static glm::vec3 RandomScale(float baseValue, float factor);

    // [SECTION] Vectors, colours and rectangles

    /// Every component of a <= the one of b.
    static bool Less(glm::vec3 a, glm::vec3 b);
    /// Every component of a >= the one of b.
    static bool Great(glm::vec3 a, glm::vec3 b);
    /// The component-wise product.
    static glm::vec2 Multi(glm::vec2 a, glm::vec2 b);
    static glm::vec3 Multi(glm::vec3 a, glm::vec3 b);
    /// min if `Less(v, min)`, else max if `Great(v, max)`, else v: the whole vector is replaced.
    static glm::vec3 Limit(glm::vec3 min, glm::vec3 max, glm::vec3 v);
    /// from + (to - from) * t with t clamped to [0, 1]; the vec4 form is for colours.
    static glm::vec4 Lerp(glm::vec4 from, glm::vec4 to, float t);
    static glm::vec2 Lerp(glm::vec2 from, glm::vec2 to, float t);
    static glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t);
    /// Squared length of a - b <= approximation.
    static bool Approximately(glm::vec3 a, glm::vec3 b,
                              float approximation = std::numeric_limits<float>::denorm_min());
    /// The spheres touch or overlap.
    static bool CheckIntersect(glm::vec3 a, float a_radius, glm::vec3 b, float b_radius);
    /// position - normal dot(position, normal); normal used as given.
    static glm::vec3 ProjectOnPlane(glm::vec3 position, glm::vec3 normal);
    /// axis dot(position, axis); axis used as given.
    static glm::vec3 ProjectOnAxis(glm::vec3 position, glm::vec3 axis);
    /// The rectangle from (xMin + left, yMin + top) to (xMax + right, yMax + bottom).
    static Rect StretchRect(const Rect& rect, float left, float top, float right, float bottom);
    /// The rotation about (0, 0, 1) by the planar angle of to - from.
    static glm::quat Rotation2D(glm::vec3 from, glm::vec3 to);

private:
    static double Nearest(double d);
};

}  // namespace Quor::Utils
