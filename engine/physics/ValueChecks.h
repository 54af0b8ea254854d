// The checks physics components and backends run on the numbers they are given (each throws
// std::invalid_argument naming the value), and the guard on scales. Start with CheckPositive.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Transform;

/// Throws "<name> must be positive and finite, got <value>" unless value is above 0 and finite.
void CheckPositive(float value, const char* name);

/// Throws "<name> must be finite and not negative, got <value>" unless value is 0 or above and
/// finite.
void CheckNotNegative(float value, const char* name);

/// The node's world scale as its colliders' shapes take it: per axis its size, and at least
/// PhysicsConfig::kLeastShapeScale.
glm::vec3 ShapeScaleOf(const Transform& node);

}  // namespace Engine
