// The desktop analytics SDK: each event becomes one JSON line appended to a file, e.g.
//   {"event":"level_fail","level_index":7,"parameters":{"score":30},"timestamp":"2026-01-02T03:04:05.678Z"}
// Start with the constructor; the game's file is "analytics.jsonl" in the data folder.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/platform/IAnalyticsSdk.h"

namespace Engine {

class JsonLinesAnalyticsSdk final : public IAnalyticsSdk {
public:
    /// Name of the events file in the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Wall-clock time of an event, as UTC text.
    using Clock = std::function<std::string()>;

    /// Appends to `file`, creating it and its folder on the first event. `clock` defaults to
    /// the system clock in ISO 8601 with milliseconds.
    explicit JsonLinesAnalyticsSdk(std::filesystem::path file, Clock clock = {});

    /// Appends the event and flushes it; a file that cannot be written gives `Error` and a
    /// warning tagged "Analytics" naming the file.
    AnalyticsResult SendEvent(std::string_view name, std::optional<std::int32_t> levelIndex,
                              const AnalyticsParameters& parameters) override;

    const std::filesystem::path& file() const { return file_; }

    /// The system clock now, as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string UtcNow();

private:
    std::filesystem::path file_;
    Clock clock_;
};

}  // namespace Engine
