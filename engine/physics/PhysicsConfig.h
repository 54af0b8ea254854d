// Tunables of the physics step, each with its unit.
// The frame loop reads these when it runs the physics-step phase.
#pragma once

namespace Engine::PhysicsConfig {

/// Length of one physics step, in seconds.
inline constexpr float kFixedStepSeconds = 1.0f / 60.0f;

/// Most physics steps one frame may run, in steps; a longer frame drops the remaining time.
inline constexpr int kMaxStepsPerFrame = 8;

/// Default world gravity, in metres per second squared (straight down).
inline constexpr float kDefaultGravity = 9.81f;

/// Number of collision layers, in layers (layer numbers are 0 .. kLayerCount - 1).
inline constexpr int kLayerCount = 32;

/// Extra reach a ray of unbounded length is given past the farthest collider, in metres.
inline constexpr float kRayReachMargin = 1.0f;

}  // namespace Engine::PhysicsConfig
