// A seedable `IRandom` over Knuth's subtractive generator, draw for draw the same as the
// platform library's seeded System random type. Start with `RandomUtil::CreateRNG(seed)`.
#pragma once

#include "framework/utils/IRandom.h"
#include "framework/utils/details/SubtractiveGenerator.h"

#include <cstdint>

namespace Quor::Utils {

/// The int overloads are the platform generator's own, with its range checks
/// (std::out_of_range when size < 0 or low > high); the others are built on `NextDouble`.
class MicrosoftRNG final : public IRandom {
public:
    /// Seeded from the clock, like the platform generator's default constructor.
    MicrosoftRNG();
    explicit MicrosoftRNG(std::int32_t seed);

    /// The platform `NextDouble()` rounded to float (a value that rounds to 1 gives 0.99999994).
    float Next() override;
    double NextDouble() override;
    std::int32_t Next(std::int32_t size) override;
    std::int32_t Next(std::int32_t low, std::int32_t high) override;
    std::uint32_t Next(std::uint32_t size) override;
    std::uint32_t Next(std::uint32_t low, std::uint32_t high) override;

private:
    Details::SubtractiveGenerator _platform;
};

}  // namespace Quor::Utils
