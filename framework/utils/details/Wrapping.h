// Two's-complement 32-bit arithmetic that wraps instead of overflowing (signed overflow is
// undefined in C++, but the random sources define high - low and low + offset as wrapping).
#pragma once

#include <cstdint>

namespace Quor::Utils::Details {

constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace Quor::Utils::Details
