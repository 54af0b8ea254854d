// Knuth's subtractive generator in the exact form of the platform library's seedable System
// random type: same seeding, 55-entry table and draws. Used by `MicrosoftRNG`.
#pragma once

#include <array>
#include <cstdint>

namespace Quor::Utils::Details {

class SubtractiveGenerator {
public:
    explicit SubtractiveGenerator(std::int32_t seed);

    /// Integer in [0, 2147483647).
    std::int32_t Next();
    /// Integer in [0, maxValue); std::out_of_range naming "maxValue" when maxValue < 0.
    std::int32_t Next(std::int32_t maxValue);
    /// Integer in [minValue, maxValue); std::out_of_range naming "minValue" when min > max.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    /// Double in [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();
    double Sample();
    double GetSampleForLargeRange();

    std::array<std::int32_t, 56> _seedArray{};
    int _inext = 0;
    int _inextp = 21;
};

}  // namespace Quor::Utils::Details
