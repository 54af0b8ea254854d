#include "engine/platform/JsonLinesAnalyticsSdk.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace Engine {

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(&UtcNow)) {}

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
    for (const auto& entry : parameters) {
        std::visit([&](const auto& value) { values[entry.first] = value; }, entry.second);
    }
    line["parameters"] = std::move(values);
    line["timestamp"] = clock_();

    std::error_code error;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a text is replaced rather than failing the whole event.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        Log::Warning("Analytics", "Cannot write the event {0} to {1}", name, file_.string());
        return AnalyticsResult::Error;
    }
    return AnalyticsResult::Ok;
}

std::string JsonLinesAnalyticsSdk::UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto milliseconds =
        duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}.{6:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       milliseconds);
}

}  // namespace Engine
