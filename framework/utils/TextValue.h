// Text to value and back for the plain kinds records hold: numbers, booleans, characters, text,
// enumerations, colours (Engine::Color), and any type with a text constructor (record ids and keys).
// Start with `TextValue<T>::Parse`; `TypeUtil::FromString<T>` is the public face.
//
// An enumeration is read by number, and by name once it declares its names, found by ADL:
//
//   enum class Shape { Ring, Spike };
//   constexpr auto EnumNames(Shape) {
//       return std::array{std::pair{std::string_view("Ring"), Shape::Ring},
//                         std::pair{std::string_view("Spike"), Shape::Spike}};
//   }
#pragma once

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/base/TypeName.h"
#include "framework/utils/details/HtmlColor.h"

namespace Quor::Utils {

/// An enumeration that declares its value names with `EnumNames(E)`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames(E{}); };

/// A class built from its text form (InfoID, InfoKey, EntityID).
template <class T>
concept TextConstructible = std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                            std::is_constructible_v<T, std::string_view>;

namespace Details {

inline std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

[[noreturn]] inline void ThrowNotConvertible(std::string_view text, std::string_view type) {
    throw std::invalid_argument(fmt::format("'{0}' is not a valid {1}", text, type));
}

template <class N>
N ParseNumber(std::string_view text) {
    std::string_view number = TrimSpace(text);
    // from_chars takes no "+"; strip one, and refuse a second sign after it.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
            ThrowNotConvertible(text, Base::FullTypeName<N>());
        }
    }
    N value{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<N>) {
        result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    } else {
        result = std::from_chars(number.data(), number.data() + number.size(), value);
    }
    if (result.ec == std::errc::result_out_of_range) {
        throw std::out_of_range(fmt::format("'{0}' is out of the range of {1}", text, Base::FullTypeName<N>()));
    }
    if (number.empty() || result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        ThrowNotConvertible(text, Base::FullTypeName<N>());
    }
    return value;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class E>
E ParseEnum(std::string_view text) {
    using U = std::underlying_type_t<E>;
    std::string_view trimmed = TrimSpace(text);
    if (!trimmed.empty() && (std::isdigit(static_cast<unsigned char>(trimmed.front())) || trimmed.front() == '-' ||
                             trimmed.front() == '+')) {
        return static_cast<E>(ParseNumber<U>(trimmed));
    }
    if constexpr (NamedEnum<E>) {
        // Several names joined by "," combine as flags.
        U combined{};
        std::size_t start = 0;
        while (true) {
            std::size_t end = trimmed.find(',', start);
            std::string_view name = TrimSpace(trimmed.substr(start, end == std::string_view::npos ? end : end - start));
            bool found = false;
            for (const auto& [valueName, value] : EnumNames(E{})) {
                if (valueName == name) {
                    combined = static_cast<U>(combined | static_cast<U>(value));
                    found = true;
                    break;
                }
            }
            if (!found) ThrowNotConvertible(text, Base::FullTypeName<E>());
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return static_cast<E>(combined);
    } else {
        ThrowNotConvertible(text, Base::FullTypeName<E>());
    }
}

}  // namespace Details

/// The conversion of one kind. `Parse` throws (std::invalid_argument / std::out_of_range) for text
/// that does not fit; `Format` gives none for kinds that have no standard text form.
template <class T>
struct TextValue {
    static T Parse(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            std::string_view word = Details::TrimSpace(text);
            if (Details::EqualsIgnoreCase(word, "true")) return true;
            if (Details::EqualsIgnoreCase(word, "false")) return false;
            Details::ThrowNotConvertible(text, "bool");
        } else if constexpr (std::is_same_v<T, char>) {
            if (text.size() != 1) Details::ThrowNotConvertible(text, "char");
            return text.front();
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Details::ParseNumber<T>(text);
        } else if constexpr (std::is_enum_v<T>) {
            return Details::ParseEnum<T>(text);
        } else if constexpr (std::is_same_v<T, Engine::Color>) {
            // Colours: unreadable text is opaque white, not an error.
            std::string name(text == "gray" ? std::string_view("grey") : text);
            return Details::ParseHtmlColor(name).value_or(Engine::Color::White());
        } else if constexpr (TextConstructible<T>) {
            return T(text);
        } else {
            Details::ThrowNotConvertible(text, Base::FullTypeName<T>());
        }
    }

    static std::optional<std::string> Format(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return std::string(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            return fmt::format("{}", value);
        } else if constexpr (NamedEnum<T>) {
            for (const auto& [name, named] : EnumNames(T{})) {
                if (named == value) return std::string(name);
            }
            return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_enum_v<T>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
        } else {
            return std::nullopt;
        }
    }
};

template <class T>
struct TextValue<std::optional<T>> {
    static std::optional<T> Parse(std::string_view text) { return TextValue<T>::Parse(text); }
    static std::optional<std::string> Format(const std::optional<T>& value) {
        return value ? TextValue<T>::Format(*value) : std::optional<std::string>(std::string());
    }
};

}  // namespace Quor::Utils
