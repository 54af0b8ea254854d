// The one interface every random draw of the framework and the game goes through.
// Start with `RandomUtil::Standard()`; seedable sources are `VB_RNG` and `MicrosoftRNG`.
#pragma once

#include <cstdint>

namespace Quor::Utils {

/// A source of uniform draws. Integer results truncate toward zero; the difference high - low
/// is formed in 32-bit arithmetic of the overload's signedness and wraps on overflow.
/// Pass integer arguments as `int32_t` or `uint32_t`: other integer types are ambiguous.
class IRandom {
public:
    virtual ~IRandom() = default;

    /// Uniform float in [0, 1); each source documents its exact upper end.
    virtual float Next() = 0;
    /// Uniform double in [0, 1).
    virtual double NextDouble() = 0;
    /// Integer in [0, size).
    virtual std::int32_t Next(std::int32_t size) = 0;
    /// Integer in [low, high).
    virtual std::int32_t Next(std::int32_t low, std::int32_t high) = 0;
    /// Unsigned integer in [0, size).
    virtual std::uint32_t Next(std::uint32_t size) = 0;
    /// Unsigned integer in [low, high).
    virtual std::uint32_t Next(std::uint32_t low, std::uint32_t high) = 0;
};

}  // namespace Quor::Utils
