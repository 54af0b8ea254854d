// The analytics SDK: named events with an optional level number and a map of parameters.
// Start with `SendEvent`; on a desktop `JsonLinesAnalyticsSdk` appends them to a file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// A parameter value: an integer, a number (a float is written in its own shortest form, not
/// widened) or a text.
using AnalyticsValue = std::variant<std::int64_t, float, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

/// The SDK's answer to an event.
enum class AnalyticsResult { Ok, InvalidData, NotInitialized, Error };

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    /// Sends one event. A level event gives `levelIndex`, which the SDK adds as "level_index".
    virtual AnalyticsResult SendEvent(std::string_view name, std::optional<std::int32_t> levelIndex,
                                      const AnalyticsParameters& parameters) = 0;
};

}  // namespace Engine
