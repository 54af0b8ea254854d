// ringfall: the game's entry point. Parses the command line and starts the game or a sample.
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <csignal>
#include <iostream>
#include <sstream>

#include "app/Version.h"
#include "app/details/AppComposition.h"
#include "app/details/AssetRoot.h"
#include "app/details/RunTape.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/window/GameWindow.h"
#include "app/details/GameRun.h"
#include "samples/Sample.h"

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

// Headless: the engine loop with no window; a frame count runs on the fed clock, otherwise the
// real clock runs until interrupted.
int RunHeadless(int frames, const std::string& dataDir) {
    Engine::Runtime runtime(Engine::RuntimeOptions{dataDir});
    if (frames > 0) {
        runtime.RunFrames(frames);
        return 0;
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    runtime.time().targetFrameRate_set(60);
    runtime.RunRealtime([] { return !interrupted.load(); });
    return 0;
}

// The game's assets, from where this binary is; says why on stderr when there are none.
bool FindAssets(std::filesystem::path& root) {
    try {
        root = Main::App::Details::FindAssetRoot();
        Engine::FontLibrary::UseShippedFonts(root / Main::App::Details::kFontFolder);
        return true;
    } catch (const std::exception& error) {
        std::cerr << "ringfall: " << error.what() << "\n";
        return false;
    }
}

// --record and --replay: a replay takes the recorded run's options; says why on stderr when the
// log is refused.
bool UseTape(const std::string& record, const std::string& replay, Main::App::Details::GameRunOptions& game) {
    try {
        if (!replay.empty()) {
            Main::App::Details::LoadReplay(replay, game);
        } else if (!record.empty()) {
            game.record = record;
            Main::App::Details::PrepareRecord(game);
        }
        return true;
    } catch (const std::exception& error) {
        std::cerr << "ringfall: the replay is refused: " << error.what() << "\n";
        return false;
    }
}

// With no display the game cannot be shown: it says so and lets the autopilot play headless,
// until --levels are cleared or Ctrl-C.
void PlayDemoWithoutDisplay(Main::App::Details::GameRunOptions& game) {
    if (game.headless || !game.screenshot.empty() || Engine::GameWindow::HasDisplay()) {
        return;
    }
    std::cout << "ringfall: no display (DISPLAY and WAYLAND_DISPLAY are unset); the autopilot plays headless, "
                 "Ctrl-C ends it\n";
    game.headless = true;
    game.demo = game.demo || !game.replay;
}

// Ctrl-C ends a headless game after its frame, cleanly.
void StopOnInterrupt(Main::App::Details::GameRunOptions& game) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    game.keepRunning = [] { return !interrupted.load(); };
}

constexpr const char* kControls = R"(Controls:
  Drag sideways (mouse or finger)   turn the tower; the first touch starts a level
  Left / Right, A / D               turn the tower with the keyboard
  Controller stick or shoulders     turn the tower with a game controller
  Double tap (fever gauge full)     crash down through the pads
  Escape, or the II button          pause: resume, sound switches and volumes, quit
  F11                               fullscreen on or off
Developer mode: start with --dev, or hold the right mouse button (three fingers on a touch
screen) for one second on the splash screen; a small "+" button then opens the panel.)";

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Ringfall: turn the tower, drop the ball through the gaps."};
    cli.set_version_flag("--version", std::string("ringfall ") + Main::App::kVersion);

    Samples::SampleArgs sampleArgs;
    std::string sampleName;
    cli.add_option("--sample", sampleName, "Run a sample scene instead of the game");
    cli.add_flag("--headless", sampleArgs.headless, "Run without a window");
    cli.add_option("--frames", sampleArgs.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the stored settings (default: $XDG_DATA_HOME/ringfall)");
    cli.add_option("--screenshot", sampleArgs.screenshot, "Save the last frame as this PNG (offscreen without a display)");
    std::string size;
    cli.add_option("--size", size, "Window size in pixels, WxH (e.g. 720x1280)");
    bool mute = false;
    cli.add_flag("--mute", mute, "Play no sound");
    Main::App::Details::GameRunOptions game;
    cli.add_flag("--fullscreen", game.fullscreen, "Open fullscreen (F11 switches back)");
    cli.add_flag("--dev", game.dev, "Start in developer mode (the developer panel and debug values)");
    std::string scene;
    cli.add_option("--scene", scene, "Start this scene directly (Game), skipping the splash");
    cli.add_flag("--demo", game.demo, "Let the autopilot play");
    cli.add_option("--levels", game.levels, "Stop after this many levels cleared (failures are retried in a demo)")
        ->check(CLI::NonNegativeNumber);
    std::uint64_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Fix every random draw of the run");
    std::string record;
    std::string replay;
    auto* recordOption = cli.add_option("--record", record, "Write the run's input log to this file");
    cli.add_option("--replay", replay, "Play back the run of this input log")->excludes(recordOption);
    cli.footer(kControls);
    CLI11_PARSE(cli, argc, argv);
    // Headless runs never open an audio device; muted ones open it and stay silent.
    if (sampleArgs.headless) {
        Engine::AudioSystem::UseSilence();
    } else if (mute) {
        Engine::AudioSystem::Shared().muted_set(true);
    }
    if (!size.empty()) {
        char separator = 0;
        std::istringstream in(size);
        if (!(in >> sampleArgs.width >> separator >> sampleArgs.height) || separator != 'x' || !in.eof() ||
            sampleArgs.width <= 0 || sampleArgs.height <= 0) {
            std::cerr << "ringfall: --size wants WIDTHxHEIGHT in pixels, got '" << size << "'\n";
            return 2;
        }
    }

    if (!sampleName.empty()) {
        const auto* sample = Samples::Find(sampleName);
        if (sample == nullptr) {
            std::cerr << "ringfall: no sample named '" << sampleName << "'. Samples:";
            for (const auto& entry : Samples::All()) {
                std::cerr << "\n  " << entry.name << "  " << entry.description;
            }
            std::cerr << "\n";
            return 2;
        }
        return sample->run(sampleArgs);
    }
    if (!scene.empty() && scene != "Game") {
        std::cerr << "ringfall: --scene knows only 'Game', got '" << scene << "'\n";
        return 2;
    }
    const bool playsGame = !scene.empty() || game.demo || game.levels > 0 || !sampleArgs.headless || !replay.empty();
    if (!playsGame) {
        return RunHeadless(sampleArgs.frames, dataDir);
    }
    game.startInGame = !scene.empty();
    game.headless = sampleArgs.headless;
    game.frames = sampleArgs.frames;
    game.screenshot = sampleArgs.screenshot;
    game.width = sampleArgs.width;
    game.height = sampleArgs.height;
    game.dataDir = dataDir;
    if (!FindAssets(game.assets)) {
        return 1;
    }
    if (*seedOption) {
        game.seed = seed;
    }
    if (!UseTape(record, replay, game)) {
        return 1;
    }
    PlayDemoWithoutDisplay(game);
    if (game.headless) {
        StopOnInterrupt(game);
    }
    return Main::App::Details::RunGame(game);
}
