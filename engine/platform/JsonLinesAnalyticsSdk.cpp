#include "engine/platform/JsonLinesAnalyticsSdk.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/log/Log.h"

namespace Engine {

namespace {

// JSON has no NaN or infinity, and the writer would put null in their place. Only floating-point
// alternatives are tested; any other type passes.
bool IsFinite(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_floating_point_v<std::decay_t<decltype(v)>>) {
                return std::isfinite(v);
            }
            return true;
        },
        value);
}

// The JSON writer knows doubles only; a float becomes the double nearest its own shortest
// decimal form, which the writer then prints as that form (12.3f as 12.3).
nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    // Widened directly, 12.3f would be written as 12.300000190734863.
    if (const float* number = std::get_if<float>(&value)) {
        char text[32];
        auto end = std::to_chars(std::begin(text), std::end(text), *number).ptr;
        // to_chars writes no terminating zero, so strtod gets a terminated copy of just the
        // characters written.
        return std::strtod(std::string(text, end).c_str(), nullptr);
    }
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

std::string Describe(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return fmt::format("{0}", v); }, value);
}

// The number goes after the whole name, so "analytics.jsonl" with 2 gives "analytics.jsonl.2" and
// keeps its extension.
std::filesystem::path Numbered(const std::filesystem::path& file, int number) {
    return std::filesystem::path(file.string() + "." + std::to_string(number));
}

std::uintmax_t SpaceOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto space = std::filesystem::space(file.has_parent_path() ? file.parent_path() : ".", error);
    // Unknown: let the write itself tell.
    return error ? std::numeric_limits<std::uintmax_t>::max() : space.available;
}

}  // namespace

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(std::filesystem::path file, Clock clock,
                                             Rotation rotation, FreeSpace freeSpace)
    : file_(std::move(file)),
      clock_(clock ? std::move(clock) : Clock(&UtcNow)),
      rotation_(rotation),
      freeSpace_(freeSpace ? std::move(freeSpace) : FreeSpace(&SpaceOf)) {}

void JsonLinesAnalyticsSdk::WarnOnce(std::string_view what) {
    if (!failing_) {
        Log::Warning("Analytics", "{0}; later events are dropped without a word until one is written", what);
    }
    failing_ = true;
}

AnalyticsResult JsonLinesAnalyticsSdk::SendEvent(std::string_view name,
                                                 std::optional<std::int32_t> levelIndex,
                                                 const AnalyticsParameters& parameters) {
    if (name.empty()) {
        Log::Warning("Analytics", "An event without a name is not sent");
        return AnalyticsResult::InvalidData;
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    if (levelIndex) {
        line["level_index"] = *levelIndex;
    }
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        if (!IsFinite(value)) {
            Log::Warning("Analytics", "The parameter {0} of the event {1} is {2}, not a finite "
                         "number; it is left out", key, name, Describe(value));
            continue;
        }
        values[key] = ToJson(value);
    }
    line["parameters"] = std::move(values);
    line["timestamp"] = clock_();

    std::error_code error;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    // Invalid UTF-8 in a text is replaced rather than failing the whole event.
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    const std::uintmax_t free = freeSpace_(file_);
    if (free < rotation_.reserveBytes || free - rotation_.reserveBytes < text.size()) {
        WarnOnce(fmt::format("The event {0} is not written to {1}: the disk has {2} bytes free, and {3} are kept "
                             "for the player's progress", name, file_.string(), free, rotation_.reserveBytes));
        return AnalyticsResult::Error;
    }
    RotateFor(text.size());
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) {
        WarnOnce(fmt::format("Cannot write the event {0} to {1}", name, file_.string()));
        return AnalyticsResult::Error;
    }
    failing_ = false;
    return AnalyticsResult::Ok;
}

void JsonLinesAnalyticsSdk::RotateFor(std::uintmax_t bytes) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file_, error);
    // A missing file gives an error here, which is normal for the first event. An empty file is
    // never rotated, so an oversized event still gets written. With a limit of 1000 and 950 bytes
    // present, 50 more stay in the file and 51 rotate it.
    if (error || size == 0 || size + bytes <= rotation_.maxBytes) {
        return;
    }
    // A failed move leaves the file growing rather than losing events; the write reports.
    if (rotation_.keptFiles <= 0) {
        std::filesystem::remove(file_, error);
        return;
    }
    std::filesystem::remove(Numbered(file_, rotation_.keptFiles), error);
    // Runs from the highest number down so that each move lands on a name already vacated. With
    // keptFiles 3, ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", and the live file then
    // becomes ".1". Gaps in the numbering only set the ignored error.
    for (int number = rotation_.keptFiles - 1; number >= 1; --number) {
        std::filesystem::rename(Numbered(file_, number), Numbered(file_, number + 1), error);
    }
    std::filesystem::rename(file_, Numbered(file_, 1), error);
}

std::string JsonLinesAnalyticsSdk::UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same `now` as the seconds; the remainder keeps the part within the second, so
    // 5678 ms gives 678.
    auto milliseconds =
        duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 print as 2026-01.
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}.{6:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       milliseconds);
}

}  // namespace Engine
