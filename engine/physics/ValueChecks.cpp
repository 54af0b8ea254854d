/*
 * Guards numbers before shapes are built from them: bad settings throw with the name they were
 * given, while scales are corrected silently.
 */
#include "engine/physics/ValueChecks.h"

#include <fmt/format.h>

#include <glm/glm.hpp>

#include <cmath>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsConfig.h"

namespace Engine {

void CheckPositive(float value, const char* name) {
    // NaN fails the comparison; infinity passes it and needs the second test.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(fmt::format("{0} must be positive and finite, got {1}", name, value));
    }
}

void CheckNotNegative(float value, const char* name) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(fmt::format("{0} must be finite and not negative, got {1}", name, value));
    }
}

glm::vec3 ShapeScaleOf(const Transform& node) {
    // A mirrored axis of -2 counts as 2.
    return glm::max(glm::abs(node.lossyScale()), glm::vec3(PhysicsConfig::kLeastShapeScale));
}

}  // namespace Engine
