// The text key of a record: a small value type used as a table key and printed into messages.
// Start with the constructor; `InfoKey::Null` (empty text) means "no key yet".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quor::Info {

struct InfoKey {
    std::string key;

    static const InfoKey Null;

    InfoKey() = default;
    /// `key` = the text.
    InfoKey(std::string text) : key(std::move(text)) {}
    InfoKey(std::string_view text) : key(text) {}
    InfoKey(const char* text) : key(text) {}

    explicit operator const std::string&() const { return key; }

    /// True when the key is empty.
    bool isNull() const { return key.empty(); }
    bool IsNull() const { return isNull(); }

    /// Exact, case-sensitive comparison of the texts.
    friend bool operator==(const InfoKey& a, const InfoKey& b) { return a.key == b.key; }

    const std::string& ToString() const { return key; }
    std::size_t GetHashCode() const { return std::hash<std::string>{}(key); }

    /// The GUID whose 16 bytes are the MD5 digest of the key's UTF-8 bytes.
    std::array<std::uint8_t, 16> ToGuid() const;
};

inline const InfoKey InfoKey::Null{};

}  // namespace Quor::Info

template <>
struct std::hash<Quor::Info::InfoKey> {
    std::size_t operator()(const Quor::Info::InfoKey& value) const noexcept { return value.GetHashCode(); }
};
