// Scalar operations of MathUtil; the array, integer and geometric ones are in
// MathUtilAggregates.cpp.
#include "framework/utils/MathUtil.h"

#include <cmath>
#include <limits>

namespace Quor::Utils {

namespace {

constexpr float kSmallestSubnormal = std::numeric_limits<float>::denorm_min();  // 1.4e-45

// The C# style min/max: a NaN in the second place passes through.
template <class T>
constexpr T MinOf(T a, T b) {
    // A comparison with NaN is false, so b is returned when either argument is NaN; which argument
    // stands second therefore matters to callers.
    return a < b ? a : b;
}
template <class T>
constexpr T MaxOf(T a, T b) {
    return a > b ? a : b;
}
template <class T>
constexpr T ClampBetween(T value, T min, T max) {
    // The min test comes first and a NaN fails both tests, so it is returned unchanged.
    return value < min ? min : (value > max ? max : value);
}

float Half(bool useRadians) { return useRadians ? MathUtil::PI : 180.0f; }
float Full(bool useRadians) { return useRadians ? MathUtil::TWO_PI : 360.0f; }

}  // namespace

// [SECTION] Tests

bool MathUtil::IsReal(float f) { return std::isfinite(f); }
bool MathUtil::IsReal(double f) { return std::isfinite(f); }
bool MathUtil::IsZero(float x) { return std::abs(x) < kSmallestSubnormal; }
bool MathUtil::IsNonZero(float x) { return std::abs(x) >= kSmallestSubnormal; }
bool MathUtil::Approximately(double a, double b) {
    // The gap is taken in double before narrowing, so 1e-50 becomes 0 and passes while 1e-40 does
    // not. Two equal infinities subtract to NaN and compare false.
    return static_cast<float>(std::abs(a - b)) <= kSmallestSubnormal;
}
// The low bit also marks negative odd numbers, where a remainder would be -1: -3 & 1 is 1.
bool MathUtil::IsOddNumber(int num) { return (num & 1) != 0; }
// Subtracting 1 clears the lowest set bit and sets those below it, so 8 & 7 is 0 but 12 & 11 is 8.
// Zero would pass the bit test and is excluded first.
bool MathUtil::IsPowerOfTwo(std::uint64_t value) { return value != 0 && (value & (value - 1)) == 0; }
bool MathUtil::InRange(float value, float max, float min) { return min <= value && value <= max; }
bool MathUtil::InRange(int value, int max, int min) { return min <= value && value <= max; }
bool MathUtil::InRangeExclusive(float value, float max, float min) {
    return min < value && value < max;
}
bool MathUtil::InBounds(int value, int bound) { return 0 <= value && value < bound; }
bool MathUtil::FuzzyEqual(float a, float b, float epsilon) { return std::abs(a - b) < epsilon; }
bool MathUtil::FuzzyLessThan(float a, float b, float epsilon, bool exclusive) {
    // The exclusive form demands a clear gap, while the other also accepts a slightly above b:
    // with epsilon 0.1, 1.05 against 1.0 passes only when not exclusive.
    return exclusive ? a < b - epsilon : a < b + epsilon;
}
bool MathUtil::FuzzyLessThan(float a, float b, bool exclusive) {
    return FuzzyLessThan(a, b, EPSILON, exclusive);
}
bool MathUtil::FuzzyGreaterThan(float a, float b, float epsilon, bool exclusive) {
    return exclusive ? a > b + epsilon : a > b - epsilon;
}
bool MathUtil::FuzzyGreaterThan(float a, float b, bool exclusive) {
    return FuzzyGreaterThan(a, b, EPSILON, exclusive);
}

// [SECTION] Sign and parts of a number

float MathUtil::Sign(float value) { return Sign(value, 0.0f); }
float MathUtil::Sign(float value, float valueOnZero) {
    // NaN must be caught first: it is neither equal to 0 nor above it, so it would otherwise end
    // as -1.
    if (std::isnan(value)) {
        return value;
    }
    if (value == 0.0f) {
        return valueOnZero;
    }
    return value > 0.0f ? 1.0f : -1.0f;
}
int MathUtil::Sign(int x) { return (x > 0) - (x < 0); }
float MathUtil::Truncate(float value) {
    return static_cast<float>(std::trunc(static_cast<double>(value)));
}
float MathUtil::Shear(float value) { return std::fmod(value, 1.0f); }

// [SECTION] Clamping

std::int16_t MathUtil::Clamp(std::int16_t input, std::int16_t max, std::int16_t min) {
    return MaxOf(min, MinOf(max, input));
}
int MathUtil::Clamp(int input, int max, int min) { return MaxOf(min, MinOf(max, input)); }
std::int64_t MathUtil::Clamp(std::int64_t input, std::int64_t max, std::int64_t min) {
    return MaxOf(min, MinOf(max, input));
}
// Input stands second in both calls so that a NaN survives them. The outer MaxOf lets min win over
// crossed bounds: input 5, max 1, min 3 gives 1, then 3.
float MathUtil::Clamp(float input, float max, float min) { return MaxOf(min, MinOf(max, input)); }
float MathUtil::Clamp01(float input) {
    if (input < 0.0f) {
        return 0.0f;
    }
    return input > 1.0f ? 1.0f : input;
}
std::int16_t MathUtil::ClampOrDefault(std::int16_t input, std::int16_t max, std::int16_t min,
                                      std::int16_t defaultValue) {
    return input < min || input > max ? defaultValue : input;
}
int MathUtil::ClampOrDefault(int input, int max, int min, int defaultValue) {
    return input < min || input > max ? defaultValue : input;
}
std::int64_t MathUtil::ClampOrDefault(std::int64_t input, std::int64_t max, std::int64_t min,
                                      std::int64_t defaultValue) {
    return input < min || input > max ? defaultValue : input;
}
float MathUtil::ClampOrDefault(float input, float max, float min, float defaultValue) {
    // Both bounds count as inside, and a NaN input fails both tests, so it is returned rather than
    // replaced.
    return input < min || input > max ? defaultValue : input;
}
float MathUtil::Limit(float min, float max, float v) { return ClampBetween(v, min, max); }
int MathUtil::Limit(int min, int max, int v) { return ClampBetween(v, min, max); }
float MathUtil::Slam(float value, float target, float epsilon) {
    // The test is strict: a gap of exactly epsilon leaves value alone, and an epsilon of 0 never
    // snaps.
    return std::abs(value - target) < epsilon ? target : value;
}

// [SECTION] Wrapping

float MathUtil::Wrap01(float value) {
    // Floor, unlike truncation, lifts negative values into the range: -0.25 - (-1) is 0.75.
    return value - static_cast<float>(std::floor(static_cast<double>(value)));
}
int MathUtil::Wrap(int value, int max, int min) {
    // Widening to 64 bits first keeps max - min and value - min from overflowing when the bounds
    // are far apart.
    return static_cast<int>(Wrap(std::int64_t{value}, std::int64_t{max}, std::int64_t{min}));
}
std::int64_t MathUtil::Wrap(std::int64_t value, std::int64_t max, std::int64_t min) {
    // A zero range would make the quotient infinite or NaN, which cannot be converted to an
    // integer.
    if (max == min) {
        return min;
    }
    const std::int64_t range = max - min;
    const double turns =
        std::floor(static_cast<double>(value - min) / static_cast<double>(range));
    // Floored turns also bring values below min up into the range: for -1 in 0 to 5 the quotient
    // -0.2 floors to -1, giving -1 + 5 = 4.
    return value - range * static_cast<std::int64_t>(turns);
}
float MathUtil::Wrap(float value, float max, float min) {
    const float range = max - min;
    if (range == 0.0f) {
        return min;
    }
    return value - range * std::floor((value - min) / range);
}
float MathUtil::ArithWrap(float value, float max, float min) { return Wrap(value, max, min); }

// [SECTION] Rounding

double MathUtil::Nearest(double d) {
    // Exact halves go to the even neighbour; independent of the FPU rounding mode.
    const double below = std::floor(d);
    const double fraction = d - below;
    // For an infinite or NaN d the fraction is NaN, both tests fail, and the last return hands the
    // same infinity or NaN back.
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    // Only exact halves get here: 2.5 has the even 2 below and stays there, 3.5 goes up to 4, and
    // -2.5 has -3 below and goes up to -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

float MathUtil::RoundTo(float value, int place, unsigned base) {
    if (place == 0) {
        return static_cast<float>(Nearest(value));
    }
    // These decimal places scale in double, where powers of ten up to 10^15 are exact, and narrow
    // only at the end. RoundTo(1.25, 1) scales to 12.5, a tie that goes to 12, and returns 1.2.
    if (place >= 1 && place <= 15 && base == 10) {
        const double scale = std::pow(10.0, place);
        return static_cast<float>(Nearest(static_cast<double>(value) * scale) / scale);
    }
    // A negative place makes the scale a fraction: place -2 in base 10 gives 0.01, so 1234 becomes
    // 12.34, then 12, then 1200.
    const auto scale = static_cast<float>(std::pow(static_cast<double>(base), place));
    return static_cast<float>(Nearest(scale * value)) / scale;
}

float MathUtil::FloorTo(float value, int place, unsigned base) {
    if (place == 0) {
        return std::floor(value);
    }
    const auto scale = static_cast<float>(std::pow(static_cast<double>(base), place));
    // Floor goes toward negative infinity, so with place 2 the value 1.239 gives 1.23 but -1.239
    // gives -1.24.
    return std::floor(scale * value) / scale;
}

float MathUtil::CeilTo(float value, int place, unsigned base) {
    if (place == 0) {
        return std::ceil(value);
    }
    const auto scale = static_cast<float>(std::pow(static_cast<double>(base), place));
    return std::ceil(scale * value) / scale;
}

float MathUtil::RoundToInterval(float value, float interval) {
    // Ties apply to the count of intervals, not to the value: with interval 5, 12.5 is 2.5 steps
    // and gives 10, while 17.5 is 3.5 steps and gives 20. The interval must not be 0.
    return static_cast<float>(Nearest(value / interval)) * interval;
}
float MathUtil::RoundToInterval(float value, float interval, float mean) {
    // The mean shifts the grid, so results are mean plus whole intervals: 14 with interval 10 and
    // mean 3 gives 13.
    return static_cast<float>(Nearest((value - mean) / interval)) * interval + mean;
}
float MathUtil::FloorToInterval(float value, float interval) {
    return std::floor(value / interval) * interval;
}
float MathUtil::FloorToInterval(float value, float interval, float mean) {
    return std::floor((value - mean) / interval) * interval + mean;
}
float MathUtil::CeilToInterval(float value, float interval) {
    return std::ceil(value / interval) * interval;
}
float MathUtil::CeilToInterval(float value, float interval, float mean) {
    return std::ceil((value - mean) / interval) * interval + mean;
}

// [SECTION] Interpolation, proportions and curves

float MathUtil::Interpolate(float a, float b, float weight) { return (b - a) * weight + a; }
int MathUtil::Interpolate(int a, int b, float weight) {
    const float value = static_cast<float>(b - a) * weight + static_cast<float>(a);
    return static_cast<int>(Nearest(value));
}
float MathUtil::SpeedLerp(float a, float b, float speed, float dt) {
    const float step = speed * dt;
    // This check prevents overshooting b: from 0 to 10 in steps of 4 the results are 4, 8 and then
    // 10. When a equals b and the step is 0, Sign gives 0 and a stays put.
    if (step > std::abs(b - a)) {
        return b;
    }
    return a + step * Sign(b - a);
}
float MathUtil::AccelerativeLerp(float a, float b, float accel, float dt) {
    const float step = accel * dt;
    // The direction is chosen by comparison, and fmin or fmax stops at b: 9 toward 10 with a step
    // of 3 gives 10. Both ignore a NaN operand, so a NaN a yields b.
    return a < b ? std::fmin(a + step, b) : std::fmax(a - step, b);
}
float MathUtil::LerpDt(float a, float b, float t, float dt) {
    // The remaining gap shrinks by the factor (1 - t)^dt. From 0 to 8 with t 0.5, dt 2 gives 6,
    // the same as two calls with dt 1 (4, then 6). A t above 1 makes the base negative, which is
    // NaN for a fractional dt.
    return (a - b) * std::pow(1.0f - t, dt) + b;
}
float MathUtil::Remap(float bmin, float bmax, float dmin, float dmax, float value) {
    // The source range must ascend, since the clamp tests bmin first; the target may descend: 2.5
    // in 0 to 10 mapped onto 1 to 0 has t 0.25 and gives 0.75.
    const float t = (ClampBetween(value, bmin, bmax) - bmin) / (bmax - bmin);
    return dmin + (dmax - dmin) * Clamp01(t);
}
int MathUtil::Remap(int bmin, int bmax, int dmin, int dmax, int value) {
    if (bmin == bmax) {
        return dmin;  // 0 / 0 would make a NaN that no int can hold
    }
    const float t = (static_cast<float>(ClampBetween(value, bmin, bmax)) - static_cast<float>(bmin)) /
                    static_cast<float>(bmax - bmin);
    return static_cast<int>(static_cast<float>(dmin) +
                            static_cast<float>(dmax - dmin) * Clamp01(t));
}
float MathUtil::PercentageMinMax(float value, float max, float min) {
    const float range = max - min;
    return range == 0.0f ? 0.0f : (value - min) / range;
}
float MathUtil::PercentageMinMax(float value, float max) {
    return max == 0.0f ? 0.0f : value / max;
}
float MathUtil::PercentageOffMinMax(float value, float max, float min) {
    const float range = min - max;
    return range == 0.0f ? 0.0f : (value - max) / range;
}
float MathUtil::PercentageOffMinMax(float value, float max) {
    // This is the three-argument form with min 0, where min - max is -max: 3 of 10 gives -7 / -10
    // = 0.7.
    return max == 0.0f ? 0.0f : (value - max) / -max;
}
float MathUtil::AddFactor(float value, float factor) { return value * factor + value; }
float MathUtil::SubFactor(float value, float factor) { return value - value * factor; }
double MathUtil::LogBaseOf(double value, double base) { return std::log(value) / std::log(base); }

float MathUtil::EaseCubic(float ease, float time) {
    const float a = std::pow(ease, 3.0f);
    const float b = std::pow(2.0f * ease - 1.0f, 3.0f);
    const float c = std::pow(time, 3.0f);
    const float d = 1.0f - 2.0f * ease;
    // The terms collapse at three ease values: 0 leaves time^4, 0.5 leaves 1 in inner and so
    // returns time, and 1 gives 1 - (1 - time)^4. Changing one coefficient breaks these endpoints.
    const float inner = time * time * (d * d * 4.0f * ease) +
                        (4.0f * ease * ease + 2.0f * ease * time + -8.0f * a * time) - b * c;
    return inner * time;
}

float MathUtil::EvaluateTilt(TiltMode mode, float value) {
    // The ipow shapes mirror the pow ones: at 0.5, pow2 gives 0.25 and ipow2 0.75. Linear, or a
    // mode outside the declared ones, falls through to the unchanged value.
    switch (mode) {
        case TiltMode::pow2:
            return value * value;
        case TiltMode::ipow2:
            return 1.0f - (1.0f - value) * (1.0f - value);
        case TiltMode::pow4:
            return std::pow(value, 4.0f);
        case TiltMode::ipow4:
            return 1.0f - std::pow(1.0f - value, 4.0f);
        case TiltMode::linear:
            break;
    }
    return value;
}

// [SECTION] Angles

float MathUtil::RadiansToDegrees(float angle) { return angle * RAD_TO_DEG; }
float MathUtil::DegreesToRadians(float angle) { return angle * DEG_TO_RAD; }
float MathUtil::AngleBetween(float x1, float y1, float x2, float y2) {
    // Subtracting in double avoids rounding the differences of nearby coordinates to float before
    // the angle is taken.
    return static_cast<float>(std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1));
}
float MathUtil::NormalizeAngle(float angle, bool useRadians) {
    const float half = Half(useRadians);
    return Wrap(angle, half, -half);
}
float MathUtil::ClampIn180(float a, bool bUseRadians) { return NormalizeAngle(a, bUseRadians); }
float MathUtil::ClampIn360(float a, bool bUseRadians) {
    const float normalized = NormalizeAngle(a, bUseRadians);
    return normalized < 0.0f ? normalized + Full(bUseRadians) : normalized;
}
float MathUtil::NearestAngleBetween(float a1, float a2, bool useRadians) {
    const float full = Full(useRadians);
    const float d = Wrap(a2 - a1, full, 0.0f);
    // The wrapped difference is a forward turn, and one above half is shorter backward: from 10 to
    // 350 it is 340, so -20. Exactly half a turn stays positive.
    return d > Half(useRadians) ? d - full : d;
}
float MathUtil::ShortenAngleToAnother(float dep, float ind, bool useRadians) {
    // The turn is measured from ind to dep and added to ind: dep 350 and ind 10 give a turn of -20
    // and the result -10.
    return ind + NearestAngleBetween(ind, dep, useRadians);
}
float MathUtil::NormalizeAngleToAnother(float dep, float ind, bool useRadians) {
    const float full = Full(useRadians);
    // A step that no longer moves dep (infinite or huge values) would never end the walk.
    if (dep < ind) {
        do {
            const float next = dep + full;
            if (next == dep) {
                break;
            }
            dep = next;
        } while (dep < ind);
    } else {
        // The strict test leaves a dep exactly one turn above ind where it is; 800 against 0 goes
        // to 440 and then 80. A NaN fails both comparisons and is returned.
        while (dep - ind > full) {
            const float next = dep - full;
            if (next == dep) {
                break;
            }
            dep = next;
        }
    }
    return dep;
}
float MathUtil::InterpolateAngle(float a, float b, float weight, bool useRadians) {
    const float half = Half(useRadians);
    // The remainder drops whole turns but keeps the sign, so 350 to 10 runs back through -340:
    // weight 0.5 gives 180, which wraps to -180.
    const float d = std::fmod(b - a, Full(useRadians));
    return Wrap(a + d * weight, half, -half);
}
float MathUtil::ClampAngle(float angle, float min, float max) {
    // At most one turn is added or removed: -400 becomes -40 before the clamp, while -360 itself
    // is left as it is.
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return ClampBetween(angle, min, max);
}
// Rebuilding the angle from its sine and cosine drops whole turns without a loop: 3π/2 comes back
// as about -π/2.
float MathUtil::RadNorm(float a) { return std::atan2(std::sin(a), std::cos(a)); }
// Normalising the difference measures across the seam at π: 3 and -3 differ by 6, which becomes
// about -0.283, so the distance is 0.283.
float MathUtil::RadDist(float a, float b) { return std::abs(RadNorm(a - b)); }
float MathUtil::RadAdd(float a, float b) { return RadNorm(a + b); }
float MathUtil::LimitAngle(float limit, float value, float baseRadian) {
    // The limit applies to the normalised offset, not to value itself, so it holds across the
    // seam: base 3 and value -3 are only 0.283 apart. The limit must not be negative, or the
    // bounds cross.
    const float d = Limit(-limit, limit, NormalizeAngle(value - baseRadian, true));
    return NormalizeAngle(d + baseRadian, true);
}
bool MathUtil::CheckInsideLimitAngle(float limit, float value, float baseRadian) {
    // Unlike LimitAngle, all three arguments are degrees here. Base 10 and value 350 differ by
    // -340, which wraps to 20, so a limit of 20 or more accepts them.
    float delta = Wrap(baseRadian - value, 360.0f, 0.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return limit >= std::abs(delta);
}

// [SECTION] Units

float MathUtil::Kilometers(float v) { return v * 1000.0f; }
float MathUtil::Meters(float v) { return v; }
float MathUtil::Centimeters(float v) { return v / 100.0f; }
float MathUtil::Millimeters(float v) { return v / 1000.0f; }
// The name is the unit of the argument, not of the result: Degrees(180) gives about PI.
float MathUtil::Degrees(float v) { return v * DEG_TO_RAD; }
float MathUtil::Radians(float v) { return v; }

}  // namespace Quor::Utils
