// ringfall: the game's entry point. Parses the command line and starts the game or a sample.
#include <CLI/CLI.hpp>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "app/Version.h"
#include "app/details/AppComposition.h"
#include "app/details/AssetRoot.h"
#include "app/details/LogLevel.h"
#include "app/details/PlayerDataFolder.h"
#include "app/details/RunTape.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/window/GameWindow.h"
#include "app/details/GameRun.h"
#include "samples/Sample.h"

namespace {

// Set by the signal handler and polled by the real-time loop in RunHeadless; atomic because the
// signal can arrive at any moment.
std::atomic<bool> interrupted{false};

// Does no more than store a flag, since very little is allowed inside a signal handler. The loop
// ends at its next check, and the runtime is then destroyed in the normal way.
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

// Every refused command line ends the same way: one line on stderr, exit code 2.
constexpr int kBadCommandLine = 2;

int RefuseCommandLine(const std::string& message) {
    std::cerr << "ringfall: " << message << " (see ringfall --help)\n";
    return kBadCommandLine;
}

// The whole number an option's text holds, from 0 to the type's largest; none when it holds
// anything else (a sign, a fraction, a word, or a number too large).
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads the text of `option` (when it was given) into `out`; the refusal message otherwise.
template <class T>
std::optional<std::string> ReadWholeNumber(const CLI::Option& option, const std::string& text, const char* what,
                                           T& out) {
    if (option.count() == 0) return std::nullopt;
    const std::optional<T> value = WholeNumber<T>(text);
    if (!value) {
        return option.get_name() + " wants " + what + ", a whole number from 0 to " +
               std::to_string(std::numeric_limits<T>::max()) + ", got '" + text + "'";
    }
    out = *value;
    return std::nullopt;
}

// CLI11's own refusals, worded for a person.
std::string Reword(const CLI::ParseError& error) {
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && what.find("missing") != std::string::npos) {
        return what.substr(0, what.find(':')) + " wants a value";
    }
    return what;
}

// What the command line left over: an unknown option or a stray word.
std::string Leftover(const std::vector<std::string>& extras) {
    const std::string& first = extras.front();
    if (first.starts_with("-")) {
        return "unknown option '" + first + "'";
    }
    return "unexpected word '" + first + "': every option starts with --";
}

constexpr const char* kControls = R"(Controls:
  Drag sideways (mouse or finger)   turn the tower; the first touch starts a level
  Left / Right, A / D               turn the tower with the keyboard
  Controller stick, D-pad, shoulders  turn the tower with a game controller
  Double tap (fever gauge full)     crash down through the pads
  Escape, the II button, Start/Back pause: resume, sound switches and volumes, quit
  Arrows, Tab, D-pad                move the focus on a dialog (pause, result)
  Return, Space, keypad Enter, A    press the focused button; Escape or B goes back
  F11 or Alt+Enter                  fullscreen on or off
Developer mode: start with --dev, or hold the right mouse button (three fingers on a touch
screen) for one second on the splash screen; a small "+" button then opens the panel.

Exit status:
  0  the run ended as asked (the window closed, the frames or levels ran, Ctrl-C)
  1  the game could not start or a run failed: missing assets, a scene or data file that
     does not load (named on stderr), a refused replay or one that went another way, a demo
     that makes no progress, a screenshot that could not be saved
  2  a bad command line)";

// Warnings and errors by default; the flags or RINGFALL_LOG ask for more or less.
void UseLogLevel(bool verbose, bool quiet) {
    const auto choice = Main::App::Details::ChooseLogLevel(verbose, quiet, std::getenv(Main::App::Details::kLogLevelVariable));
    Engine::Log::standardErrorLevel_set(choice.level);
    if (choice.refused) {
        Engine::Log::Warning("ringfall", "{0}", *choice.refused);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Ringfall: turn the tower, drop the ball through the gaps.", "ringfall"};
    cli.set_version_flag("--version", std::string("ringfall ") + Main::App::kVersion);
    // A value option given twice keeps the last, as shells' users expect.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.allow_extras();

    Samples::SampleArgs sampleArgs;
    std::string sampleName;
    cli.add_option("--sample", sampleName, "Run a sample scene instead of the game")->type_name("NAME");
    cli.add_flag("--headless", sampleArgs.headless, "Run without a window");
    std::string frames;
    const CLI::Option* framesOption = cli.add_option("--frames", frames, "Stop after this many frames")->type_name("N");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the stored settings (default: $XDG_DATA_HOME/ringfall)")
        ->type_name("DIR");
    cli.add_option("--screenshot", sampleArgs.screenshot, "Save the last frame as this PNG (offscreen without a display)")
        ->type_name("PNG");
    std::string size;
    cli.add_option("--size", size, "Window size in pixels, WxH (e.g. 720x1280)")->type_name("WxH");
    bool mute = false;
    cli.add_flag("--mute", mute, "Play no sound");
    Main::App::Details::GameRunOptions game;
    cli.add_flag("--fullscreen", game.fullscreen, "Open fullscreen (F11 switches back)");
    cli.add_flag("--dev", game.dev, "Start in developer mode (the developer panel and debug values)");
    std::string scene;
    cli.add_option("--scene", scene, "Start this scene directly (Game), skipping the splash")->type_name("Game");
    cli.add_flag("--demo", game.demo, "Let the autopilot play");
    std::string levels;
    const CLI::Option* levelsOption =
        cli.add_option("--levels", levels, "Stop after this many levels cleared (failures are retried in a demo)")
            ->type_name("N");
    std::string pilot = "autopilot";
    cli.add_option("--pilot", pilot,
                   "Who plays the demo: autopilot, or a model of a person (person: 250 ms reaction; novice: 400 ms)")
        ->type_name("NAME");
    std::string giveUp;
    const CLI::Option* giveUpOption =
        cli.add_option("--give-up", giveUp, "In a demo, go on to the next level after this many failures in a row on one")
            ->type_name("N");
    std::string seed;
    const CLI::Option* seedOption = cli.add_option("--seed", seed, "Fix every random draw of the run")->type_name("N");
    std::string record;
    std::string replay;
    cli.add_option("--record", record, "Write the run's input log to this file")->type_name("FILE");
    cli.add_option("--replay", replay, "Play back the run of this input log")->type_name("FILE");
    bool verbose = false;
    bool quiet = false;
    cli.add_flag("--verbose", verbose, "Print information lines too (or RINGFALL_LOG=info)");
    cli.add_flag("--quiet", quiet, "Print errors only (or RINGFALL_LOG=error)");
    cli.footer(kControls);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        return RefuseCommandLine(Reword(error));
    }
    std::uint64_t seedValue = 0;
    for (const auto& refusal :
         {ReadWholeNumber(*framesOption, frames, "a frame count", sampleArgs.frames),
          ReadWholeNumber(*levelsOption, levels, "a level count", game.levels),
          ReadWholeNumber(*giveUpOption, giveUp, "a failure count", game.giveUp),
          ReadWholeNumber(*seedOption, seed, "a seed", seedValue)}) {
        if (refusal) return RefuseCommandLine(*refusal);
    }
    if (!cli.remaining().empty()) {
        return RefuseCommandLine(Leftover(cli.remaining()));
    }
    if (!record.empty() && !replay.empty()) {
        return RefuseCommandLine("--record and --replay cannot be used together");
    }
    if (verbose && quiet) {
        return RefuseCommandLine("--verbose and --quiet cannot be used together");
    }
    // Giving up skips levels outside the input, which a replay could not follow.
    if (game.giveUp > 0 && (!record.empty() || !replay.empty())) {
        return RefuseCommandLine("--give-up cannot be used with --record or --replay");
    }
    if (const auto limits = Main::Game::Details::PilotLimits::Named(pilot)) {
        game.pilot = *limits;
    } else {
        return RefuseCommandLine("--pilot knows autopilot, person and novice, got '" + pilot + "'");
    }
    UseLogLevel(verbose, quiet);
    if (sampleArgs.headless && !sampleArgs.screenshot.empty()) {
        return RefuseCommandLine("--screenshot draws a picture, --headless draws nothing: use one of them");
    }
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
            return RefuseCommandLine("--size wants WIDTHxHEIGHT in pixels, got '" + size + "'");
        }
    }

    if (!sampleName.empty()) {
        const auto* sample = Samples::Find(sampleName);
        if (sample == nullptr) {
            std::string names;
            for (const auto& entry : Samples::All()) {
                names += (names.empty() ? "" : ", ") + entry.name;
            }
            return RefuseCommandLine("no sample named '" + sampleName + "' (the samples: " + names + ")");
        }
        return sample->run(sampleArgs);
    }
    if (!scene.empty() && scene != "Game") {
        return RefuseCommandLine("--scene knows only 'Game', got '" + scene + "'");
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
    if (!FindAssets(game.assets)) {
        return 1;
    }
    game.dataDir = Main::App::Details::PlayerDataFolder(dataDir, game.assets);
    if (seedOption->count() > 0) {
        game.seed = seedValue;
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
