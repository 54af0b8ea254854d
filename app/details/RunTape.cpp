#include "app/details/RunTape.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "app/BuildId.h"
#include "app/details/AppHost.h"
#include "app/domain/IProfileRepository.h"
#include "app/domain/details/ProfileRepositoryPref.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/settings/StoredSettings.h"
#include "engine/window/Screen.h"

namespace Main::App::Details {
namespace {

using Engine::InputLog;
using Engine::InputLogError;

const InputLog::HeaderLine& Require(const InputLog& log, std::string_view key) {
    const InputLog::HeaderLine* line = log.Find(key);
    if (line == nullptr) {
        throw InputLogError(fmt::format("{0}: the header has no '{1}' line", log.file.string(), key));
    }
    return *line;
}

template <class T>
T Number(const InputLog& log, const InputLog::HeaderLine& line, std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw InputLogError(fmt::format("{0}: '{1}' wants a number, got '{2}'", log.Where(line.line), line.key,
                                        InputLog::Excerpt(text)));
    }
    return value;
}

bool Flag(const InputLog& log, std::string_view key) {
    const auto& line = Require(log, key);
    if (line.value != "0" && line.value != "1") {
        throw InputLogError(fmt::format("{0}: '{1}' wants 0 or 1, got '{2}'", log.Where(line.line), key,
                                        InputLog::Excerpt(line.value)));
    }
    return line.value == "1";
}

// The header keys a recording writes; any other line is not of this game's logs.
constexpr std::array<std::string_view, 8> kHeaderKeys{"build", "seed", "scene", "demo", "levels", "dev", "screen", "profile"};

void RefuseUnknownKeys(const InputLog& log) {
    for (const auto& line : log.header) {
        if (std::find(kHeaderKeys.begin(), kHeaderKeys.end(), line.key) == kHeaderKeys.end()) {
            throw InputLogError(fmt::format("{0}: '{1}' is not a header line of an input log", log.Where(line.line),
                                            InputLog::Excerpt(line.key)));
        }
    }
}

// Splits at the first space only, so "720 1280" gives "720" and "1280". Without a space the second
// part is empty, and with three values it is "b c"; Number refuses both, so callers need no check
// of their own. The parts are views into `text` and live no longer than it does.
std::pair<std::string_view, std::string_view> Pair(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

}  // namespace

Replay::~Replay() {
    // The path is empty when loading failed before the scratch folder was made. The error-code
    // overload is used so that a failed removal does not throw out of the destructor.
    if (!dataDir.empty()) {
        std::error_code error;
        std::filesystem::remove_all(dataDir, error);
    }
}

void PrepareRecord(GameRunOptions& options) {
    if (!options.seed) {
        std::random_device entropy;
        // Two 32-bit draws make one 64-bit seed. The first is widened before the shift, since
        // shifting a 32-bit value by 32 is undefined.
        options.seed = (std::uint64_t{entropy()} << 32u) | entropy();
    }
}

void LoadReplay(const std::filesystem::path& file, GameRunOptions& options) {
    auto replay = std::make_shared<Replay>();
    replay->log = InputLog::Read(file);
    const InputLog& log = replay->log;
    RefuseUnknownKeys(log);
    const auto& build = Require(log, "build");
    if (build.value != kBuildId) {
        throw InputLogError(fmt::format("{0}: recorded by build '{1}', this is build '{2}'", log.Where(build.line),
                                        InputLog::Excerpt(build.value), kBuildId));
    }
    const auto& seed = Require(log, "seed");
    options.seed = Number<std::uint64_t>(log, seed, seed.value);
    const auto& scene = Require(log, "scene");
    if (scene.value != "splash" && scene.value != "game") {
        throw InputLogError(fmt::format("{0}: 'scene' wants splash or game, got '{1}'", log.Where(scene.line),
                                        InputLog::Excerpt(scene.value)));
    }
    options.startInGame = scene.value == "game";
    options.demo = Flag(log, "demo");
    options.dev = Flag(log, "dev");
    const auto& levels = Require(log, "levels");
    options.levels = Number<int>(log, levels, levels.value);
    if (options.levels < 0) {
        throw InputLogError(fmt::format("{0}: 'levels' wants a count of 0 or more, got '{1}'", log.Where(levels.line),
                                        levels.value));
    }
    const auto& screen = Require(log, "screen");
    const auto [width, height] = Pair(screen.value);
    options.width = Number<int>(log, screen, width);
    options.height = Number<int>(log, screen, height);
    if (options.width <= 0 || options.height <= 0) {
        throw InputLogError(fmt::format("{0}: 'screen' wants a width and a height above 0 pixels, got '{1}'",
                                        log.Where(screen.line), InputLog::Excerpt(screen.value)));
    }
    const auto& profileLine = Require(log, "profile");
    const auto [score, level] = Pair(profileLine.value);
    Domain::Profile profile;
    profile.bestScore = Number<std::int32_t>(log, profileLine, score);
    profile.bestLevel = Number<std::int32_t>(log, profileLine, level);

    std::string folder = (std::filesystem::temp_directory_path() / "ringfall-replay-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder for the replay under " +
                                 std::filesystem::temp_directory_path().string());
    }
    replay->dataDir = folder;
    Engine::StoredSettings settings(replay->dataDir);
    Domain::Details::ProfileRepositoryPref(settings).SaveProfile(profile);
    options.dataDir = replay->dataDir;
    options.replay = std::move(replay);
}

namespace {
// Poll recognises a hand-over by this exact text, so HandOver must write the same constant.
constexpr const char* kHandOverMark = "player takes over";
}

RunTape::RunTape(AppHost& host, const GameRunOptions& options, std::function<void()> handOver)
    : host_(host),
      replay_(options.replay),
      keepRunning_(options.keepRunning),
      handOver_(std::move(handOver)),
      marks_(host.runtime()) {
    Engine::Runtime& runtime = host_.runtime();
    Engine::Input& input = host_.window().input();
    // A replay takes precedence: with both a replay and a record file in the options, nothing is
    // recorded.
    if (replay_) {
        input.AddSource(*this);
        input.exclusiveSource_set(this);
        // After the window's own frame start, which sets the screen from the window.
        startHook_ = Engine::FrameHook(runtime, Engine::FramePhase::FrameStart, [this] {
            if (lastScreen_) Engine::Screen::size_set(lastScreen_->x, lastScreen_->y);
        });
        endHook_ = Engine::FrameHook(runtime, Engine::FramePhase::FrameEnd, [this] { CheckFrame(); });
        return;
    }
    if (options.record.empty()) {
        return;
    }
    // Read before the first frame because GetProfile hands out a shared object that the run may
    // change in place; later it could hold new bests instead of the starting ones.
    const auto profile = host_.container().Resolve<Domain::IProfileRepository>()->GetProfile();
    // PrepareRecord must have filled the seed by now, or the header would say 0. LoadReplay
    // requires each of these keys, so a key dropped or renamed here must change there too.
    const std::vector<InputLog::HeaderLine> header{
        {"build", kBuildId},
        {"seed", std::to_string(options.seed.value_or(0))},
        {"scene", options.startInGame ? "game" : "splash"},
        {"demo", options.demo ? "1" : "0"},
        {"levels", std::to_string(options.levels)},
        {"dev", options.dev ? "1" : "0"},
        {"screen", fmt::format("{0} {1}", Engine::Screen::width(), Engine::Screen::height())},
        {"profile", fmt::format("{0} {1}", profile->bestScore, profile->bestLevel)},
    };
    writer_.emplace(options.record, header);
    observer_ = input.AddFeedObserver(
        [this](const Engine::InputEvent& event, const Engine::IInputSource*) { pending_.events.push_back(event); });
    endHook_ = Engine::FrameHook(runtime, Engine::FramePhase::FrameEnd, [this] { RecordFrame(); });
}

// The input refers to this object through the source or the observer, so the registration is
// undone before the members go. An exception leaving a destructor would end the program, so a
// failed last write is only printed.
RunTape::~RunTape() {
    Engine::Input& input = host_.window().input();
    if (replay_) {
        input.exclusiveSource_set(nullptr);
        input.RemoveSource(*this);
    }
    if (writer_) {
        input.RemoveFeedObserver(observer_);
        try {
            Finish();
        } catch (const std::exception& error) {
            fmt::print(stderr, "ringfall: {0}\n", error.what());
        }
    }
}

void RunTape::HandOver() {
    // Kept until the frame's end, when RecordFrame writes it or CheckFrame compares it.
    ownMarks_.emplace_back(kHandOverMark);
    if (handOver_) handOver_();
}

void RunTape::RecordFrame() {
    const Engine::Runtime& runtime = host_.runtime();
    pending_.step = runtime.time().unscaledDeltaTime();
    const glm::ivec2 screen(Engine::Screen::width(), Engine::Screen::height());
    // The screen is logged only when it changes. `lastScreen_` starts empty, so the first frame
    // always carries one.
    if (!lastScreen_ || *lastScreen_ != screen) {
        pending_.screen = screen;
        lastScreen_ = screen;
    }
    // The tape's own marks go before the run's. CheckFrame builds its list in the same order,
    // because the lists are compared element by element.
    for (std::string& mark : ownMarks_) {
        pending_.marks.push_back({std::move(mark), 0});
    }
    ownMarks_.clear();
    for (std::string& mark : marks_.Take()) {
        pending_.marks.push_back({std::move(mark), 0});
    }
    writer_->Write(runtime.time().frameCount(), pending_);
    // The same frame object is reused; a screen left in it would be logged again on the next
    // frame.
    pending_.screen.reset();
    pending_.events.clear();
    pending_.marks.clear();
}

void RunTape::CheckFrame() {
    const InputLog& log = replay_->log;
    std::vector<InputLog::Mark> played;
    for (std::string& mark : ownMarks_) {
        played.push_back({std::move(mark), 0});
    }
    ownMarks_.clear();
    for (std::string& mark : marks_.Take()) {
        played.push_back({std::move(mark), 0});
    }
    const auto& recorded = log.frames[frame_].marks;
    if (!divergence_.empty() || played == recorded) return;
    const auto said = [](const std::vector<InputLog::Mark>& marks) {
        std::string text;
        for (const auto& mark : marks) text += (text.empty() ? "" : ", ") + InputLog::Excerpt(mark.text);
        return text.empty() ? std::string("nothing") : text;
    };
    int line = recorded.empty() ? 0 : recorded.front().line;
    for (int later = frame_ + 1; line == 0 && later < static_cast<int>(log.frames.size()); ++later) {
        if (!log.frames[later].marks.empty()) line = log.frames[later].marks.front().line;
    }
    divergence_ = fmt::format("{0}: the replay went another way on frame {1}: recorded {2}, played {3}",
                              line > 0 ? log.Where(line) : log.file.string(), frame_, said(recorded), said(played));
    host_.runtime().Quit();
}

void RunTape::Finish() {
    if (writer_) writer_->Finish();
}

void RunTape::Poll(Engine::Input& input) {
    // Play's loop sets `frame_`; once it has passed the last frame there is nothing left to feed.
    if (frame_ >= static_cast<int>(replay_->log.frames.size())) return;
    const InputLog::Frame& frame = replay_->log.frames[frame_];
    for (const Engine::InputEvent& event : frame.events) {
        event.ApplyTo(input);
    }
    // Where the recording's person took over, as the attract mode did there: while the input came in.
    for (const InputLog::Mark& mark : frame.marks) {
        // HandOver also puts the mark into `ownMarks_`, so CheckFrame finds it among this frame's
        // played marks.
        if (mark.text == kHandOverMark) HandOver();
    }
}

int RunTape::Play() {
    using Clock = std::chrono::steady_clock;
    Engine::Runtime& runtime = host_.runtime();
    const bool paced = !host_.window().headless();
    host_.Start();
    const InputLog& log = replay_->log;
    const auto& frames = log.frames;
    for (frame_ = 0; frame_ < static_cast<int>(frames.size()) && !runtime.quitRequested(); ++frame_) {
        if (keepRunning_ && !keepRunning_()) return 0;  // stopped by the user: nothing went wrong
        const Clock::time_point start = Clock::now();
        if (frames[frame_].screen) lastScreen_ = frames[frame_].screen;
        runtime.Step(frames[frame_].step);
        if (!divergence_.empty()) break;
        if (paced) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(frames[frame_].step)));
        }
    }
    if (!host_.loadFailure().empty()) {
        return 1;  // the runner says why
    }
    if (divergence_.empty() && frame_ < static_cast<int>(frames.size())) {
        divergence_ = fmt::format("{0}: the run ended on frame {1}, the log goes on to frame {2}", log.file.string(),
                                  frame_, frames.size());
    }
    if (!divergence_.empty()) {
        fmt::print(stderr, "ringfall: {0}\n", divergence_);
        return 1;
    }
    return 0;
}

}  // namespace Main::App::Details
