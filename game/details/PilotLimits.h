// How well a pilot of the game sees and moves: how late it acts on what the screen shows, how
// fast its finger may drag and how far off it aims. The machine's limits play the demo; the
// "person" and "novice" presets model people, for measuring how hard the levels are for them.
// Start with `PilotLimits::Named("person")`.
#pragma once

#include <optional>
#include <string_view>

namespace Main::Game::Details {

struct PilotLimits {
    /// Seconds between a moment on the screen and the pilot acting on it.
    float reactionSeconds = 0;
    /// Fastest drag, screen widths per second (the tower turns `rotateSpeed` degrees a width).
    float dragWidthsPerSecond = 3;
    /// Spread (one standard deviation), degrees, of where the pilot stops the tower on a target.
    float aimErrorDegrees = 0;

    /// Same frame, 3 widths a second, exact.
    static PilotLimits Machine() { return {}; }
    /// A practised player: 250 ms, 1.5 widths a second, 4 degrees.
    static PilotLimits Person() { return {0.25f, 1.5f, 4.0f}; }
    /// A first-time player: 400 ms, 1.5 widths a second, 8 degrees.
    static PilotLimits Novice() { return {0.40f, 1.5f, 8.0f}; }
    /// "autopilot", "person" or "novice"; nothing for any other name.
    static std::optional<PilotLimits> Named(std::string_view name) {
        if (name == "autopilot") return Machine();
        if (name == "person") return Person();
        if (name == "novice") return Novice();
        return std::nullopt;
    }
};

}  // namespace Main::Game::Details
