// Growth formulas for level-dependent values. Start with `CalculateLinear`.
// The percent-weighted random picks are in LogicUtilRandom.h.
#pragma once

#include <algorithm>
#include <cmath>

namespace Quor::Utils::LogicUtil {

/// basePoint + the nearest integer (halves to even) of max(0, x) * addPoint, never below basePoint.
inline int CalculateLinear(int basePoint, float addPoint, int x) {
    const float added = std::max(0.0f, static_cast<float>(std::max(0, x)) * addPoint);
    return basePoint + static_cast<int>(std::nearbyint(added));
}

/// The nearest integer (halves to even) of addFactor^max(0, x) * basePoint, the power in single
/// precision.
inline int CalculateCompound(int basePoint, float addFactor, int x) {
    const float factor = std::pow(addFactor, static_cast<float>(std::max(0, x)));
    return static_cast<int>(std::nearbyint(factor * static_cast<float>(basePoint)));
}

}  // namespace Quor::Utils::LogicUtil
