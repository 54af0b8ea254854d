// The desktop analytics SDK: each event becomes one JSON line appended to a file, e.g.
//   {"event":"level_fail","level_index":7,"parameters":{"score":30},"timestamp":"2026-01-02T03:04:05.678Z"}
// Start with the constructor; the game's file is "analytics.jsonl" in the data folder. At its
// size limit the file moves to "analytics.jsonl.1" (older ones to ".2" ...), and a few are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/platform/IAnalyticsSdk.h"

namespace Engine {

/// When the events file is full, and how many full ones stay beside it.
struct JsonLinesRotation {
    /// No file grows past this many bytes (an event longer than that gets a file alone).
    std::uintmax_t maxBytes = 1024 * 1024;
    /// Full files kept as "<file>.1" (the newest) to "<file>.<keptFiles>"; older ones go.
    int keptFiles = 3;
    /// An event is dropped rather than leave less free space than this on the disk: the
    /// player's progress is saved in the same folder and must always find room.
    std::uintmax_t reserveBytes = 1024 * 1024;
};

class JsonLinesAnalyticsSdk final : public IAnalyticsSdk {
public:
    /// Name of the events file in the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Wall-clock time of an event, as UTC text.
    using Clock = std::function<std::string()>;
    /// Bytes free on the disk of the events file (std::filesystem::space by default).
    using FreeSpace = std::function<std::uintmax_t(const std::filesystem::path&)>;
    using Rotation = JsonLinesRotation;

    /// Appends to `file`, creating it and its folder on the first event. `clock` defaults to
    /// the system clock in ISO 8601 with milliseconds.
    explicit JsonLinesAnalyticsSdk(std::filesystem::path file, Clock clock = {},
                                   Rotation rotation = {}, FreeSpace freeSpace = {});

    /// Appends the event and flushes it; a file that cannot be written, or a disk with no more
    /// than the reserve free, gives `Error` and one warning tagged "Analytics" naming the file
    /// (none again until an event is written). A parameter that is not a finite number is left
    /// out of the event with a warning naming it.
    AnalyticsResult SendEvent(std::string_view name, std::optional<std::int32_t> levelIndex,
                              const AnalyticsParameters& parameters) override;

    const std::filesystem::path& file() const { return file_; }

    /// The system clock now, as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string UtcNow();

private:
    /// Moves the full file aside when `bytes` more would pass the limit.
    void RotateFor(std::uintmax_t bytes);

    std::filesystem::path file_;
    /// Warns of a failed event unless the previous event failed too.
    void WarnOnce(std::string_view what);

    Clock clock_;
    Rotation rotation_;
    FreeSpace freeSpace_;
    bool failing_ = false;
};

}  // namespace Engine
