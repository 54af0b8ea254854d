/*
 * Produces pseudo-random numbers from one stored seed. `VBNext` computes each step and the `Next`
 * family scales its result, so every draw, whatever its type, moves the same sequence on by one.
 * The `Randomize` overloads reduce a time or a number to 32 bits, which `MixIntoSeed` folds into
 * the middle of the seed.
 */
#include "framework/utils/VB_RNG.h"

#include "framework/utils/details/Wrapping.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace Quor::Utils {

namespace {

constexpr std::uint32_t kMask24 = 0xFFFFFFu;
constexpr std::uint32_t kMultiplier = 0x43FD43FDu;
constexpr std::uint32_t kIncrement = 0xC39EC3u;
// 2^24 + 4 rather than 2^24, so the largest output stays a little below 1.
const float kDivisor = std::bit_cast<float>(0x4B800002u);

}  // namespace

VB_RNG::VB_RNG() { Randomize(); }

VB_RNG::VB_RNG(double seed) { Randomize(seed); }

float VB_RNG::VBNext(float num) {
    auto s = static_cast<std::uint32_t>(_seed);
    if (num != 0.0f) {
        if (num < 0.0f) {
            const auto bits = std::bit_cast<std::uint32_t>(num);
            // Adds the top byte to the low 24 bits, so sign and exponent count too: -1.0f is
            // 0xBF800000 and gives 0x8000BF.
            s = (bits + (bits >> 24u)) & kMask24;
        }
        // Unsigned overflow wraps modulo 2^32, which leaves the low 24 bits exact. From seed 0 one
        // step gives 0xC39EC3, or 12820163, returned as about 0.7641.
        s = (s * kMultiplier + kIncrement) & kMask24;
    }
    _seed = static_cast<std::int32_t>(s);
    return static_cast<float>(_seed) / kDivisor;
}

void VB_RNG::Randomize() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millisecond =
        duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const float timer =
        static_cast<float>(millisecond) / 1000.0f +
        static_cast<float>((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec);
    MixIntoSeed(std::bit_cast<std::int32_t>(timer));
}

void VB_RNG::Randomize(double num) {
    // Only the high word counts: 1.0 has 0x3FF00000, which turns seed 0 into 0x3FF000.
    MixIntoSeed(static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(num) >> 32u));
}

void VB_RNG::MixIntoSeed(std::int32_t bits) {
    // Arithmetic shift: a negative word carries its sign into the seed's high byte.
    const auto folded = static_cast<std::uint32_t>((bits & 0xFFFF) ^ (bits >> 16));
    const std::uint32_t middle = folded << 8u;
    // The outer bytes survive, so the result also depends on the seed held before.
    _seed = static_cast<std::int32_t>((static_cast<std::uint32_t>(_seed) & 0xFF0000FFu) | middle);
}

float VB_RNG::Next() { return VBNext(1.0f); }

double VB_RNG::NextDouble() { return static_cast<double>(VBNext(1.0f)); }

std::int32_t VB_RNG::Next(std::int32_t size) {
    return static_cast<std::int32_t>(VBNext(1.0f) * static_cast<float>(size));
}

std::int32_t VB_RNG::Next(std::int32_t low, std::int32_t high) {
    const std::int32_t span = Details::WrappingSub(high, low);
    // The cast truncates toward zero: low 10 and high 7 give a span of -3, offsets -2 to 0 and
    // results 8 to 10.
    return Details::WrappingAdd(
        low, static_cast<std::int32_t>(VBNext(1.0f) * static_cast<float>(span)));
}

std::uint32_t VB_RNG::Next(std::uint32_t size) {
    return static_cast<std::uint32_t>(VBNext(1.0f) * static_cast<float>(size));
}

std::uint32_t VB_RNG::Next(std::uint32_t low, std::uint32_t high) {
    return low + static_cast<std::uint32_t>(VBNext(1.0f) * static_cast<float>(high - low));
}

}  // namespace Quor::Utils
