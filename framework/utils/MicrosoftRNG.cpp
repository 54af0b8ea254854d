/*
 * Adapts one seeded subtractive generator to the random interface: the signed overloads forward to
 * it, and the float and unsigned ones scale its doubles, so mixed calls advance one shared
 * sequence.
 */
#include "framework/utils/MicrosoftRNG.h"

#include <chrono>

namespace Quor::Utils {

namespace {
constexpr float kBelowOne = 0.99999994f;  // the largest float below 1

std::int32_t ClockSeed() {
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    // Going through uint32 keeps the low 32 bits of the millisecond count, so a large uptime wraps
    // instead of overflowing the seed.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
}
}  // namespace

MicrosoftRNG::MicrosoftRNG() : _platform(ClockSeed()) {}

MicrosoftRNG::MicrosoftRNG(std::int32_t seed) : _platform(seed) {}

float MicrosoftRNG::Next() {
    // A double just below 1 rounds up to 1.0f; keep the float draw inside [0, 1) as promised.
    const auto value = static_cast<float>(_platform.NextDouble());
    return value < 1.0f ? value : kBelowOne;
}

double MicrosoftRNG::NextDouble() { return _platform.NextDouble(); }

std::int32_t MicrosoftRNG::Next(std::int32_t size) { return _platform.Next(size); }

std::int32_t MicrosoftRNG::Next(std::int32_t low, std::int32_t high) {
    return _platform.Next(low, high);
}

std::uint32_t MicrosoftRNG::Next(std::uint32_t size) {
    // Truncation keeps the result below size: a draw of 0.57 with size 10 gives 5. Size 0 gives 0.
    return static_cast<std::uint32_t>(_platform.NextDouble() * size);
}

std::uint32_t MicrosoftRNG::Next(std::uint32_t low, std::uint32_t high) {
    // With low 10 and high 20, a draw of 0.57 gives 15; high itself is not reached.
    return low + static_cast<std::uint32_t>(_platform.NextDouble() * (high - low));
}

}  // namespace Quor::Utils
