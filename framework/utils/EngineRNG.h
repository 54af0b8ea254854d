// The standard random source: `IRandom` over the engine's global uniform generator.
// Start with `RandomUtil::Standard()`, which hands out the one shared instance.
#pragma once

#include "framework/utils/IRandom.h"

namespace Quor::Utils {

/// Every draw reads one engine value v in [0, 1] (both ends possible) and scales it just below
/// 1 (0.9999 in float, 0.99999999 in double) so that no result reaches its upper end.
/// Stateless; all state is the engine generator's, so draw only from the main thread.
class EngineRNG final : public IRandom {
public:
    /// v * 0.9999, in [0, 0.9999].
    float Next() override;
    /// v * 0.99999999 in double.
    double NextDouble() override;
    std::int32_t Next(std::int32_t size) override;
    std::int32_t Next(std::int32_t low, std::int32_t high) override;
    std::uint32_t Next(std::uint32_t size) override;
    std::uint32_t Next(std::uint32_t low, std::uint32_t high) override;
};

}  // namespace Quor::Utils
