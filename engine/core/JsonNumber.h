// A number of a JSON document as a C++ number type that holds it exactly enough: a whole
// number within the type's range, a float or double that stays finite once converted (1e39 is
// a fine double but no float). Readers of templates and settings refuse what does not fit
// rather than let it wrap round or turn into infinity. Start with `JsonNumberAs<float>(value)`.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace Engine {

/// `value` as a T, or none when it is not a number of that kind or does not fit a T.
template <class T>
std::optional<T> JsonNumberAs(const nlohmann::json& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) return std::nullopt;
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(number);
        }
        const auto number = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) return std::nullopt;
        } else {
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
        }
        return static_cast<T>(number);
    } else {
        if (!value.is_number()) return std::nullopt;
        const T number = value.get<T>();
        if (!std::isfinite(number)) return std::nullopt;
        return number;
    }
}

/// What a refusal says a T wants: "a whole number from 0 to 255", "a number from
/// -3.40282e+38 to 3.40282e+38".
template <class T>
std::string JsonNumberWanted() {
    if constexpr (std::is_integral_v<T>) {
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    } else {
        char most[32];
        std::snprintf(most, sizeof most, "%g", static_cast<double>(std::numeric_limits<T>::max()));
        return std::string("a number from -") + most + " to " + most;
    }
}

}  // namespace Engine
