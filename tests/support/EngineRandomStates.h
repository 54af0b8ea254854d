// Test helper: states of the engine's global generator whose next float draw is exactly 1 or
// exactly 0, so tests can reach both ends of Engine::Random::value().
//
//   Engine::Random::state_set(Testing::kNextValueIsOne);   // value() == 1.0f
#pragma once

#include "engine/random/Pcg32.h"

namespace Testing {

/// Rotation 0 and every output bit set: the next 32-bit output is 0xFFFFFFFF.
inline constexpr Engine::Pcg32::State kNextValueIsOne{0x07fffe0000000000ULL, 1};
/// The next 32-bit output is 0.
inline constexpr Engine::Pcg32::State kNextValueIsZero{0, 1};

}  // namespace Testing
