// A plain pair of float bounds, `min` then `max`; it has no operations.
// Start with the constructor (min, max); `RangeFloat::zero` is (0, 0).
#pragma once

#include <tuple>

#include "framework/base/Fields.h"

namespace Quor::Base {

struct RangeFloat {
    static const RangeFloat zero;

    float min = 0;
    float max = 0;

    constexpr RangeFloat() = default;
    constexpr RangeFloat(float minimum, float maximum) : min(minimum), max(maximum) {}

    friend constexpr bool operator==(const RangeFloat&, const RangeFloat&) = default;

    static constexpr auto Fields() {
        return std::tuple{Field("min", &RangeFloat::min), Field("max", &RangeFloat::max)};
    }
};

inline constexpr RangeFloat RangeFloat::zero{};

}  // namespace Quor::Base
