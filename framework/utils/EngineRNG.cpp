/*
 * Each draw scales one engine value just below 1; the integer overloads multiply it by a size or
 * span in double and truncate toward zero.
 */
#include "framework/utils/EngineRNG.h"

#include "engine/random/Random.h"
#include "framework/utils/details/Wrapping.h"

namespace Quor::Utils {

namespace {
constexpr float kFloatScale = 0.9999f;
constexpr double kDoubleScale = 0.99999999;
}  // namespace

float EngineRNG::Next() { return Engine::Random::value() * kFloatScale; }

double EngineRNG::NextDouble() {
    return static_cast<double>(Engine::Random::value()) * kDoubleScale;
}

std::int32_t EngineRNG::Next(std::int32_t size) {
    return static_cast<std::int32_t>(NextDouble() * size);
}

std::int32_t EngineRNG::Next(std::int32_t low, std::int32_t high) {
    const std::int32_t span = Details::WrappingSub(high, low);
    // With low 5 and high 8 the span is 3, so an engine value of 1 gives 2.99999997, truncated to
    // 2, and the result is 7.
    return Details::WrappingAdd(low, static_cast<std::int32_t>(NextDouble() * span));
}

std::uint32_t EngineRNG::Next(std::uint32_t size) {
    return static_cast<std::uint32_t>(NextDouble() * size);
}

std::uint32_t EngineRNG::Next(std::uint32_t low, std::uint32_t high) {
    return low + static_cast<std::uint32_t>(NextDouble() * (high - low));
}

}  // namespace Quor::Utils
