/*
 * Turns a seed into a repeatable stream of integers and doubles. The constructor fills and mixes a
 * table; each draw then subtracts one entry from another and writes the result back, so a value
 * depends on the seed and on the number of draws before it. The public methods scale these draws,
 * and a range wider than 2147483647 takes two draws instead of one.
 */
#include "framework/utils/details/SubtractiveGenerator.h"

#include "framework/utils/details/Wrapping.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace Quor::Utils::Details {

namespace {
constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeed = 161803398;
}  // namespace

SubtractiveGenerator::SubtractiveGenerator(std::int32_t seed) {
    // The minimum has no positive int32 counterpart for std::abs, so kBig stands in. Seeds 5 and
    // -5 give the same stream.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kBig : std::abs(seed);
    std::int32_t mj = kSeed - subtraction;
    _seedArray[55] = mj;
    std::int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        // Steps of 21 modulo 55 visit 21, 42, 8 and so on, reaching each slot from 1 to 54 once;
        // slot 0 stays unused.
        ii += 21;
        if (ii >= 55) {
            ii -= 55;
        }
        _seedArray[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) {
            mk = WrappingAdd(mk, kBig);
        }
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int n = i + 30;
            if (n >= 55) {
                n -= 55;
            }
            _seedArray[i] = WrappingSub(_seedArray[i], _seedArray[1 + n]);
            if (_seedArray[i] < 0) {
                _seedArray[i] = WrappingAdd(_seedArray[i], kBig);
            }
        }
    }
}

std::int32_t SubtractiveGenerator::InternalSample() {
    int next = _inext + 1;
    if (next >= 56) {
        next = 1;
    }
    int nextp = _inextp + 1;
    if (nextp >= 56) {
        nextp = 1;
    }
    std::int32_t value = WrappingSub(_seedArray[next], _seedArray[nextp]);
    // A draw must stay below kBig, or Sample() could reach 1.0.
    if (value == kBig) {
        --value;
    }
    if (value < 0) {
        value = WrappingAdd(value, kBig);
    }
    _seedArray[next] = value;
    _inext = next;
    _inextp = nextp;
    return value;
}

double SubtractiveGenerator::Sample() { return InternalSample() * (1.0 / kBig); }

double SubtractiveGenerator::GetSampleForLargeRange() {
    std::int32_t result = InternalSample();
    if (InternalSample() % 2 == 0) {
        result = -result;
    }
    // The signed result, from -2147483646 to 2147483646, shifts to 0 to 4294967292 and is divided
    // by 4294967293, so it stays below 1.
    double d = result;
    d += kBig - 1;
    d /= 2.0 * static_cast<std::uint32_t>(kBig) - 1;
    return d;
}

std::int32_t SubtractiveGenerator::Next() { return InternalSample(); }

std::int32_t SubtractiveGenerator::Next(std::int32_t maxValue) {
    if (maxValue < 0) {
        throw std::out_of_range("maxValue: must be non-negative, got " + std::to_string(maxValue));
    }
    return static_cast<std::int32_t>(Sample() * maxValue);
}

std::int32_t SubtractiveGenerator::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw std::out_of_range("minValue: " + std::to_string(minValue) +
                                " is greater than maxValue " + std::to_string(maxValue));
    }
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= kBig) {
        return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    // From -2000000000 to 2000000000 the range is 4000000000, so the scaled offset needs 64 bits
    // until minValue is added.
    return static_cast<std::int32_t>(
        static_cast<std::int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) +
        minValue);
}

double SubtractiveGenerator::NextDouble() { return Sample(); }

}  // namespace Quor::Utils::Details
