// The checks physics components and backends run on the numbers they are given: each throws
// std::invalid_argument naming the value. Start with CheckPositive.
#pragma once

namespace Engine {

/// Throws "<name> must be positive and finite, got <value>" unless value is above 0 and finite.
void CheckPositive(float value, const char* name);

/// Throws "<name> must be finite and not negative, got <value>" unless value is 0 or above and
/// finite.
void CheckNotNegative(float value, const char* name);

}  // namespace Engine
