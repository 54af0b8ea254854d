// Records a run of the game to an input log (`--record FILE`) or plays one back in place of
// every input source (`--replay FILE`), so the run ends as it did: the same outcome on the
// same frame, the same score and level. The log's header holds what else decides a run: the
// build, the seed, the start scene, the demo and level count, developer mode, the screen and
// the profile the run started from. Start with `PrepareRecord` or `LoadReplay` on the options,
// then `RunTape tape(host, options)` beside the game's loop.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputLog.h"
#include "app/details/RunMarks.h"
#include "app/details/GameRun.h"

namespace Main::App::Details {

class AppHost;

/// A loaded input log and the scratch data folder its run plays in (the player's own stored
/// progress is neither read nor changed by a replay).
struct Replay {
    Engine::InputLog log;
    std::filesystem::path dataDir;
    Replay() = default;
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    ~Replay();
};

/// Gives a recording its seed when none was asked (every draw must come from one).
void PrepareRecord(GameRunOptions& options);
/// Loads `file` into `options.replay` and sets the options its header holds. Engine::InputLogError
/// naming the file and the line for a damaged log or one of another build.
void LoadReplay(const std::filesystem::path& file, GameRunOptions& options);

class RunTape final : public Engine::IInputSource {
public:
    /// Starts recording or replaying as `options` asks (or does nothing). Before the first frame.
    /// `handOver` ends the demo's part of the run (a person took over); a replay calls it on
    /// the frame the recording did.
    RunTape(AppHost& host, const GameRunOptions& options, std::function<void()> handOver);
    ~RunTape() override;
    RunTape(const RunTape&) = delete;
    RunTape& operator=(const RunTape&) = delete;

    bool replaying() const { return replay_ != nullptr; }
    /// Runs the log's frames with their time steps (paced to the real clock in a window) until
    /// the log or the run ends; the exit code: 1, with the reason naming the file and the line
    /// on stderr, when the run went another way than the recorded one.
    int Play();
    /// A person takes the demo over now: `handOver`, and the log notes it on this frame.
    void HandOver();
    /// Writes the recording's last line; also done when the tape goes.
    void Finish();

    void Poll(Engine::Input& input) override;

private:
    void RecordFrame();
    void CheckFrame();

    AppHost& host_;
    std::shared_ptr<const Replay> replay_;
    std::function<bool()> keepRunning_;
    std::function<void()> handOver_;
    /// Marks of this frame beside the run's own (the hand-over).
    std::vector<std::string> ownMarks_;
    std::optional<Engine::InputLogWriter> writer_;
    Engine::InputLog::Frame pending_;
    std::optional<glm::ivec2> lastScreen_;
    RunMarks marks_;
    Engine::FrameHook startHook_;
    Engine::FrameHook endHook_;
    int frame_ = 0;
    int observer_ = 0;
    /// Why the replay went wrong, once it did.
    std::string divergence_;
};

}  // namespace Main::App::Details
