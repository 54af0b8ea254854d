// Runs the application from the command line: the splash (or straight the game scene), in a
// window or headless, played by a person or by the autopilot, with one line printed per
// finished level. Start with `RunGame(options)`.
//
//   level 3: cleared, score 540, 20 pads, 41.2 s
//   level 4: failed, score 120, 6 pads, 9.0 s, deadly piece after a drop
//   level 4: given up after 20 tries
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/details/PilotLimits.h"

namespace Main::App::Details {

struct Replay;

struct GameRunOptions {
    bool headless = false;
    /// Skip the splash: the game scene loads first.
    bool startInGame = false;
    bool fullscreen = false;
    /// Start in developer mode.
    bool dev = false;
    /// The autopilot plays; failures are retried.
    bool demo = false;
    /// Stop after this many levels cleared (or given up); 0: play on.
    int levels = 0;
    /// How the demo's pilot sees and moves: the machine, or a person's preset.
    Game::Details::PilotLimits pilot = Game::Details::PilotLimits::Machine();
    /// In a demo, after this many failures in a row on one level go on to the next; 0: never.
    int giveUp = 0;
    /// Fixes every random draw of the run.
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    /// Frames to run (0: until the window closes, or until `levels` are cleared).
    int frames = 0;
    std::filesystem::path screenshot;
    int width = 0;
    int height = 0;
    /// Write the run's input log here (app/details/RunTape.h).
    std::filesystem::path record;
    /// Asked before each headless frame; false ends the run cleanly (Ctrl-C). Empty: run on.
    std::function<bool()> keepRunning;
    /// Play this input log back instead of any input (and without the autopilot).
    std::shared_ptr<const Replay> replay;
    /// A demo in which no level ends for this many frames stops with an error; 0: never.
    int demoStallFrames = kDemoStallFrames;
    /// Three minutes of play at 60 frames a second: many times the longest level the autopilot plays.
    static constexpr int kDemoStallFrames = 3 * 60 * 60;
    /// A demo with `levels` to clear and no `giveUp` stops with an error after this many failed
    /// levels in a row: it would retry for ever; 0: never.
    int demoFailuresInRow = kDemoFailuresInRow;
    /// Far more than the models of a person fail one level in a row (a novice at level 20 clears
    /// one try in ten).
    static constexpr int kDemoFailuresInRow = 1000;
};

/// The process exit code: 0, or 1 (the reason on stderr) when the application could not start,
/// a scene it needs did not load, a replay went another way or a demo made no progress.
int RunGame(const GameRunOptions& options);

}  // namespace Main::App::Details
