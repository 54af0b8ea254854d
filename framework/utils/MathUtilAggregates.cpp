// MathUtil operations on arrays, integers, coordinates, vectors, colours and rectangles; the
// scalar ones are in MathUtil.cpp.
#include "framework/utils/MathUtil.h"

#include "engine/random/Random.h"
#include "framework/utils/RandomUtil.h"
#include "framework/utils/Vector3Ex.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Quor::Utils {

namespace {

// Typed overloads here are mostly thin fronts over a few templates and unsigned 64-bit helpers, so
// a change to one helper reaches several overloads at once. Integer sums and factorials wrap
// modulo a power of two, while products and averages are accumulated in float and trade exactness
// for range. The combinatorial functions build on each other: the binomials divide a falling or
// rising factorial by k!, and those are themselves quotients of wrapped factorials. The geometric
// part passes angle and radius packed in vectors, and the random points are drawn in that form
// before conversion. Nothing is stored between calls here.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Signed sums and products wrap like two's-complement hardware instead of being undefined.
template <class T>
T WrappingSum(std::span<const T> arr) {
    using Unsigned = std::make_unsigned_t<T>;
    // The sum wraps at the width of T, not at int width: 30000 + 30000 as 16-bit values gives
    // 60000, which returns as -5536. An empty span gives 0.
    Unsigned sum = 0;
    for (const T value : arr) {
        sum = static_cast<Unsigned>(sum + static_cast<Unsigned>(value));
    }
    return static_cast<T>(sum);
}

template <class T>
float FloatProduct(std::span<const T> arr) {
    // Without this check an empty span would return the starting value 1, which looks like a real
    // product.
    if (arr.empty()) {
        return kNaN;
    }
    float product = 1.0f;
    for (const T value : arr) {
        product *= static_cast<float>(value);
    }
    return product;
}

// Adding in float avoids integer overflow, but whole numbers beyond 2^24 lose low digits: 16777216
// + 1 stays 16777216. An empty span divides 0 by 0 and so yields NaN.
template <class T>
float FloatAverage(std::span<const T> values) {
    float sum = 0.0f;
    for (const T value : values) {
        sum += static_cast<float>(value);
    }
    return sum / static_cast<float>(values.size());
}

template <class T>
T Extreme(std::span<const T> args, T whenEmpty, bool wantMax) {
    if (args.empty()) {
        return whenEmpty;
    }
    T best = args[0];
    for (const T value : args.subspan(1)) {
        // Comparisons with NaN are false, so a NaN in first place is kept to the end while a later
        // one is skipped: {NaN, 1} gives NaN, {1, NaN} gives 1.
        if (wantMax ? value > best : value < best) {
            best = value;
        }
    }
    return best;
}

std::uint64_t Magnitude(std::int64_t value) {
    // Negating after the cast to unsigned is what lets the lowest 64-bit value work: its magnitude
    // 2^63 has no signed form.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::uint64_t EuclidGCD(std::uint64_t a, std::uint64_t b) {
    if (a < b) {
        std::swap(a, b);
    }
    // For 18 and 12 the pair goes (18, 12), (12, 6), (6, 0) and yields 6. If one input is 0 the
    // other is returned, so two zeros give 0.
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// n! in wrapping 64-bit arithmetic; once the product wraps to 0 it stays 0.
std::uint64_t WrappingFactorial(std::uint64_t n) {
    std::uint64_t product = 1;
    // 66! holds 64 factors of two and is the first to wrap to 0. Stopping there bounds the loop
    // even for a huge n.
    for (std::uint64_t i = 2; i <= n && product != 0; ++i) {
        product *= i;
    }
    return product;
}

// A zero divisor (a factorial that wrapped to 0) gives 0 rather than a fault.
std::int64_t DivideOrZero(std::uint64_t a, std::uint64_t b) {
    if (b == 0) {
        return 0;
    }
    // The division is signed, so a wrapped factorial with its top bit set counts as negative here.
    return static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b);
}

}  // namespace

// [SECTION] Reductions

std::int16_t MathUtil::Sum(std::span<const std::int16_t> arr) { return WrappingSum(arr); }
std::int32_t MathUtil::Sum(std::span<const std::int32_t> arr) { return WrappingSum(arr); }
std::int64_t MathUtil::Sum(std::span<const std::int64_t> arr) { return WrappingSum(arr); }
float MathUtil::Sum(std::span<const float> arr) {
    float sum = 0.0f;
    for (const float value : arr) {
        sum += value;
    }
    return sum;
}

// Both indices are inclusive and an end past the array is clamped: for {1, 2, 3, 4}, indices 1 to
// 9 sum 2 + 3 + 4 = 9.
std::int32_t MathUtil::Sum(std::span<const std::int32_t> arr, int startIndex, int endIndex) {
    if (startIndex < 0) {
        throw std::out_of_range("startIndex: must not be negative, got " +
                                std::to_string(startIndex));
    }
    // The size is made signed before subtracting so that an empty array gives -1, which the next
    // test turns into a sum of 0. A negative endIndex ends the same way.
    const auto last = std::min<std::int64_t>(endIndex, static_cast<std::int64_t>(arr.size()) - 1);
    if (startIndex > last) {
        return 0;
    }
    return WrappingSum(arr.subspan(static_cast<std::size_t>(startIndex),
                                   static_cast<std::size_t>(last - startIndex + 1)));
}

float MathUtil::Product(std::span<const std::int16_t> arr) { return FloatProduct(arr); }
float MathUtil::Product(std::span<const std::int32_t> arr) { return FloatProduct(arr); }
float MathUtil::Product(std::span<const std::int64_t> arr) { return FloatProduct(arr); }
float MathUtil::Product(std::span<const float> arr) { return FloatProduct(arr); }

float MathUtil::Average(std::span<const std::int16_t> values) { return FloatAverage(values); }
float MathUtil::Average(std::span<const std::int32_t> values) { return FloatAverage(values); }
float MathUtil::Average(std::span<const std::int64_t> values) { return FloatAverage(values); }
float MathUtil::Average(std::span<const float> values) { return FloatAverage(values); }
float MathUtil::Average(float a, float b) { return (a + b) * 0.5f; }
float MathUtil::Average(float a, float b, float c) { return (a + b + c) / 3.0f; }
float MathUtil::Average(float a, float b, float c, float d) { return (a + b + c + d) * 0.25f; }

float MathUtil::Min(std::span<const float> args) { return Extreme(args, kNaN, false); }
float MathUtil::Max(std::span<const float> args) { return Extreme(args, kNaN, true); }
std::int16_t MathUtil::Min(std::span<const std::int16_t> args) {
    // T is spelled out because the literal 0 is an int and would conflict with the type deduced
    // from the span. An empty span gives 0, which callers can't tell from a real 0; the float
    // overloads return NaN instead.
    return Extreme<std::int16_t>(args, 0, false);
}
std::int16_t MathUtil::Max(std::span<const std::int16_t> args) {
    return Extreme<std::int16_t>(args, 0, true);
}
std::int32_t MathUtil::Min(std::span<const std::int32_t> args) { return Extreme(args, 0, false); }
std::int32_t MathUtil::Max(std::span<const std::int32_t> args) { return Extreme(args, 0, true); }
std::int64_t MathUtil::Min(std::span<const std::int64_t> args) {
    return Extreme<std::int64_t>(args, 0, false);
}
std::int64_t MathUtil::Max(std::span<const std::int64_t> args) {
    return Extreme<std::int64_t>(args, 0, true);
}
unsigned MathUtil::Max(unsigned a, unsigned b) { return a > b ? a : b; }

// [SECTION] Number theory

bool MathUtil::IsPrime(std::int64_t value) {
    if (value < 2) {
        return false;
    }
    if (value % 2 == 0) {
        return value == 2;
    }
    // The limit is inclusive in the loop below, as squares of primes need it: for 49 the limit is
    // 7, and 7 is the only divisor that exposes it.
    const auto limit = static_cast<std::int64_t>(std::floor(std::sqrt(static_cast<double>(value))));
    for (std::int64_t i = 3; i <= limit; i += 2) {
        if (value % i == 0) {
            return false;
        }
    }
    return true;
}

std::int32_t MathUtil::GCD(std::int32_t m, std::int32_t n) {
    return static_cast<std::int32_t>(EuclidGCD(Magnitude(m), Magnitude(n)));
}

std::int64_t MathUtil::GCD(std::int64_t m, std::int64_t n) {
    return static_cast<std::int64_t>(EuclidGCD(Magnitude(m), Magnitude(n)));
}

bool MathUtil::IsRelativelyPrime(std::int16_t m, std::int16_t n) {
    return GCD(std::int32_t{m}, std::int32_t{n}) == 1;
}
bool MathUtil::IsRelativelyPrime(std::int32_t m, std::int32_t n) { return GCD(m, n) == 1; }
bool MathUtil::IsRelativelyPrime(std::int64_t m, std::int64_t n) { return GCD(m, n) == 1; }

std::int32_t MathUtil::LCM(std::int32_t m, std::int32_t n) {
    const std::int32_t gcd = GCD(m, n);
    // The divisor is 0 only when both arguments are 0. Otherwise 4 and 6 give 24 / 2 = 12, and a
    // single zero gives 0.
    if (gcd == 0) {
        return 0;
    }
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(m) *
                                                   static_cast<std::uint32_t>(n));
    return product / gcd;
}

// The sign is ignored and 0 yields an empty list, because the loop body isn't entered.
std::vector<std::int32_t> MathUtil::FactorsOf(std::int32_t value) {
    if (value == std::numeric_limits<std::int32_t>::min()) {
        throw std::out_of_range("value: the divisors of -2147483648 include 2^31, which is no int");
    }
    std::vector<std::int32_t> factors;
    const std::int32_t magnitude = value < 0 ? -value : value;
    // Each divisor up to the square root brings its partner: 12 gives 1 and 12, 2 and 6, 3 and 4.
    // The square is computed in 64 bits since 46341 * 46341 exceeds the int range.
    for (std::int32_t i = 1; static_cast<std::int64_t>(i) * i <= magnitude; ++i) {
        if (magnitude % i == 0) {
            factors.push_back(i);
            // A perfect square would otherwise list its root twice, such as 6 for 36.
            if (magnitude / i != i) {
                factors.push_back(magnitude / i);
            }
        }
    }
    std::sort(factors.begin(), factors.end());
    return factors;
}

std::vector<std::int32_t> MathUtil::CommonFactorsOf(std::int32_t m, std::int32_t n) {
    std::vector<std::int32_t> factors;
    const std::uint64_t smaller = std::min(Magnitude(m), Magnitude(n));
    // Counting upwards leaves the result sorted, but the cost grows with the smaller magnitude,
    // not its square root as in FactorsOf. If either argument is 0 the list is empty.
    for (std::uint64_t i = 1; i <= smaller; ++i) {
        if (Magnitude(m) % i == 0 && Magnitude(n) % i == 0) {
            factors.push_back(static_cast<std::int32_t>(i));
        }
    }
    return factors;
}

// Exact up to 20!; 21! already wraps to a negative number, and from 66 on the result is 0.
std::int64_t MathUtil::Factorial(unsigned value) {
    return static_cast<std::int64_t>(WrappingFactorial(value));
}

std::int64_t MathUtil::FallingFactorial(unsigned base, unsigned exp) {
    if (exp > base) {
        throw std::out_of_range("exp: " + std::to_string(exp) + " is greater than base " +
                                std::to_string(base));
    }
    // Computes base! / (base - exp)!, so 5 and 2 give 120 / 6 = 20. Both factorials are formed in
    // full, so exactness depends on base being at most 20, however small the quotient.
    return DivideOrZero(WrappingFactorial(base), WrappingFactorial(base - exp));
}

std::int64_t MathUtil::RisingFactorial(unsigned base, unsigned exp) {
    if (base == 0) {
        throw std::out_of_range("base: must be at least 1");
    }
    // For base 3 and exp 2 this is 4! / 2! = 12, that is 3 * 4. Widening base first keeps the sum
    // from wrapping at 32 bits, and the check above keeps base - 1 from wrapping below zero.
    return DivideOrZero(WrappingFactorial(std::uint64_t{base} + exp - 1),
                        WrappingFactorial(base - 1));
}

std::int64_t MathUtil::BinCoef(unsigned n, unsigned k) {
    // This shortcut gives 1 even for n of 66 or more, where the factorial quotient would be 0. A k
    // above n throws in FallingFactorial; 5 over 2 is 20 / 2 = 10.
    if (k == 0) {
        return 1;
    }
    return DivideOrZero(static_cast<std::uint64_t>(FallingFactorial(n, k)), WrappingFactorial(k));
}

std::int64_t MathUtil::RisingBinCoef(unsigned n, unsigned k) {
    if (k == 0) {
        // Unlike BinCoef, k = 0 still goes through RisingFactorial, so n = 0 throws here too.
        return RisingFactorial(n, 0);
    }
    return DivideOrZero(static_cast<std::uint64_t>(RisingFactorial(n, k)), WrappingFactorial(k));
}

// [SECTION] Coordinates and random points

float MathUtil::ApproxCircumOfEllipse(float a, float b) {
    const float meanSquare = (a * a + b * b) * 0.5f;
    // With a = b = 2 the result is PI * 2, the circumference of a circle of diameter 2, so the
    // arguments act as full axis lengths.
    return static_cast<float>(static_cast<double>(PI) * std::sqrt(static_cast<double>(meanSquare)));
}

// The input holds the angle in radians in x and the radius in y.
glm::vec2 MathUtil::SphericalToCartesian(glm::vec2 pos) {
    return {pos.y * std::cos(pos.x), pos.y * std::sin(pos.x)};
}

glm::vec3 MathUtil::SphericalToCartesian(glm::vec3 pos) {
    const float theta = pos.x;
    const float r = pos.y;
    const float phi = pos.z;
    // Phi is measured from the +z axis and theta turns around it: theta 0, radius 2, phi 0 lands
    // on (0, 0, 2).
    return {r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta),
            r * std::cos(phi)};
}

glm::vec2 MathUtil::CartesianToSpherical(glm::vec2 pos) {
    return {std::atan(pos.y / pos.x), std::sqrt(pos.x * pos.x + pos.y * pos.y)};
}

glm::vec3 MathUtil::CartesianToSpherical(glm::vec3 pos) {
    const float r = std::sqrt(pos.z * pos.z + (pos.x * pos.x + pos.y * pos.y));
    return {std::atan(pos.y / pos.x), r, std::acos(pos.z / r)};
}

glm::vec2 MathUtil::RandomCircle2D(float minRadius, float maxRadius) {
    // Radius is drawn before angle; swapping the draws would change which point a given random
    // state produces.
    const float r = Engine::Random::Range(minRadius, maxRadius);
    const float theta = Engine::Random::Range(0.0f, TWO_PI);
    return SphericalToCartesian(glm::vec2(theta, r));
}

glm::vec2 MathUtil::RandomCircle2D(float radius) { return RandomCircle2D(0.0f, radius); }

glm::vec3 MathUtil::RandomCircle(float minRadius, float maxRadius) {
    const float r = Engine::Random::Range(minRadius, maxRadius);
    const float theta = Engine::Random::Range(0.0f, TWO_PI);
    const float phi = Engine::Random::Range(0.0f, PI);
    return SphericalToCartesian(glm::vec3(theta, r, phi));
}

glm::vec3 MathUtil::RandomCircle(float radius) { return RandomCircle(0.0f, radius); }

float MathUtil::RandomFactor(float baseValue, float factor) {
    return RandomUtil::RandomFactor(baseValue, factor);
}

glm::vec3 MathUtil::RandomScale(float baseValue, float factor) {
    return RandomUtil::RandomScale(baseValue, factor);
}

// [SECTION] Vectors, colours and rectangles

bool MathUtil::Less(glm::vec3 a, glm::vec3 b) { return a.x <= b.x && a.y <= b.y && a.z <= b.z; }
// Equality counts, and all three components must agree, so (1, 5, 1) is neither Less nor Great
// against (2, 2, 2).
bool MathUtil::Great(glm::vec3 a, glm::vec3 b) { return a.x >= b.x && a.y >= b.y && a.z >= b.z; }
glm::vec2 MathUtil::Multi(glm::vec2 a, glm::vec2 b) { return a * b; }
glm::vec3 MathUtil::Multi(glm::vec3 a, glm::vec3 b) { return a * b; }

glm::vec3 MathUtil::Limit(glm::vec3 min, glm::vec3 max, glm::vec3 v) {
    // The vector is judged as a whole, not per component: with bounds of 0 and 10, (-1, 5, 0)
    // comes back unchanged.
    if (Less(v, min)) {
        return min;
    }
    return Great(v, max) ? max : v;
}

glm::vec4 MathUtil::Lerp(glm::vec4 from, glm::vec4 to, float t) {
    return from + (to - from) * Clamp01(t);
}
glm::vec2 MathUtil::Lerp(glm::vec2 from, glm::vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}
glm::vec3 MathUtil::Lerp(glm::vec3 from, glm::vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

bool MathUtil::Approximately(glm::vec3 a, glm::vec3 b, float approximation) {
    const glm::vec3 d = a - b;
    // The tolerance is compared with the squared distance, so 0.01 accepts points up to 0.1 apart.
    return glm::dot(d, d) <= approximation;
}

bool MathUtil::CheckIntersect(glm::vec3 a, float a_radius, glm::vec3 b, float b_radius) {
    const glm::vec3 d = b - a;
    const float reach = a_radius + b_radius;
    // Comparing squares avoids a root, and touching spheres count: centres 5 apart with radii 2
    // and 3 give 25 <= 25.
    return glm::dot(d, d) <= reach * reach;
}

// The normal must have unit length, or the part removed is scaled by its squared length. Position
// (1, 2, 3) with normal (0, 1, 0) gives (1, 0, 3).
glm::vec3 MathUtil::ProjectOnPlane(glm::vec3 position, glm::vec3 normal) {
    return position - normal * Vector3Ex::Dot(position, normal);
}

glm::vec3 MathUtil::ProjectOnAxis(glm::vec3 position, glm::vec3 axis) {
    return axis * Vector3Ex::Dot(position, axis);
}

// The offsets are added to the edges, so growing on both sides takes a negative left and a
// positive right: 0 to 10 with -1 and 1 becomes -1 to 11.
Rect MathUtil::StretchRect(const Rect& rect, float left, float top, float right, float bottom) {
    return Rect::MinMaxRect(rect.xMin() + left, rect.yMin() + top, rect.xMax() + right,
                            rect.yMax() + bottom);
}

glm::quat MathUtil::Rotation2D(glm::vec3 from, glm::vec3 to) {
    // Using atan2 keeps the quadrant and copes with vertical directions; straight up gives 90
    // degrees. Depth is ignored, and equal points give angle 0, hence no rotation.
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * RAD_TO_DEG;
    return glm::angleAxis(degrees * DEG_TO_RAD, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace Quor::Utils
