// The framework's static numeric toolbox: constants, fuzzy tests, clamping and wrapping,
// rounding (halves to even), interpolation, easing and angle arithmetic.
// Start with the [SECTION] index: Constants, Tests, Sign, Clamping, Wrapping, Rounding,
// Interpolation, Angles, Units. Single precision unless a comment says double; bound pairs are
// (value, max, min) with min defaulting to 0, except `Limit(min, max, v)`.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>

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

private:
    static double Nearest(double d);
};

}  // namespace Quor::Utils
