#include "engine/physics/ValueChecks.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Engine {

void CheckPositive(float value, const char* name) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(fmt::format("{0} must be positive and finite, got {1}", name, value));
    }
}

void CheckNotNegative(float value, const char* name) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(fmt::format("{0} must be finite and not negative, got {1}", name, value));
    }
}

}  // namespace Engine
