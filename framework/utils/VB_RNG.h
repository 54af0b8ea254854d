// A reproducible 24-bit linear congruential source, bit-exact with the classic BASIC
// Randomize/Rnd pair (but dividing by 2^24 + 4). Start with `RandomUtil::CreateVB_RNG(seed)`.
#pragma once

#include "framework/utils/IRandom.h"

#include <cstdint>

namespace Quor::Utils {

/// State is one signed 32-bit seed; every draw of the interface is one `VBNext(1)`.
/// Never fails: with high < low the integer draws give a value in (high, low].
class VB_RNG final : public IRandom {
public:
    /// Seed 0, then `Randomize()` from the local time of day.
    VB_RNG();
    /// Seed 0, then `Randomize(seed)`: fully reproducible from seed.
    explicit VB_RNG(double seed);

    /// One step: num > 0 advances, num = 0 repeats the last value, num < 0 first reseeds from
    /// num's bits. Returns seed / 16777220 in single precision.
    float VBNext(float num);

    /// Replaces the middle 16 bits of the seed from the local time of day.
    void Randomize();
    /// Replaces the middle 16 bits of the seed from the high word of num's bit pattern.
    void Randomize(double num);

    /// The current 32-bit state.
    std::int32_t seed() const { return _seed; }

    float Next() override;
    double NextDouble() override;
    std::int32_t Next(std::int32_t size) override;
    std::int32_t Next(std::int32_t low, std::int32_t high) override;
    std::uint32_t Next(std::uint32_t size) override;
    std::uint32_t Next(std::uint32_t low, std::uint32_t high) override;

private:
    void MixIntoSeed(std::int32_t bits);

    std::int32_t _seed = 0;
};

}  // namespace Quor::Utils
