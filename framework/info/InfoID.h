// The number of a record: a small value type used as a table key and parsed from record files.
// Start with the constructors; `InfoID::Null` (0) means "no number yet".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quor::Info {

struct InfoID {
    std::uint32_t id = 0;

    static const InfoID Null;

    constexpr InfoID() = default;
    /// `id` = the number.
    constexpr InfoID(std::uint32_t number) : id(number) {}
    /// `id` = the number, or 0 when it is negative.
    constexpr InfoID(std::int32_t number) : id(number < 0 ? 0u : static_cast<std::uint32_t>(number)) {}
    /// Parses unsigned decimal digits (white space around them and a "+" allowed); anything else
    /// (a minus sign, letters, empty text, a value above 4294967295) throws std::invalid_argument
    /// or std::out_of_range naming the text.
    explicit InfoID(std::string_view text);

    constexpr explicit operator std::uint32_t() const { return id; }

    friend constexpr bool operator==(InfoID a, InfoID b) { return a.id == b.id; }
    friend constexpr bool operator<(InfoID a, InfoID b) { return a.id < b.id; }
    friend constexpr bool operator>(InfoID a, InfoID b) { return a.id > b.id; }

    /// Decimal digits, no sign, no leading zeros.
    std::string ToString() const { return std::to_string(id); }
    /// `id` reinterpreted as a signed 32-bit value.
    constexpr std::int32_t GetHashCode() const { return static_cast<std::int32_t>(id); }
};

inline constexpr InfoID InfoID::Null{};

}  // namespace Quor::Info

template <>
struct std::hash<Quor::Info::InfoID> {
    std::size_t operator()(Quor::Info::InfoID value) const noexcept { return std::hash<std::uint32_t>{}(value.id); }
};
