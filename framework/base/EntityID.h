// A numeric entity identifier; id 0 is `EntityID::Null`.
// Start with the constructors: from an unsigned, an int (negatives become 0) or decimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quor::Base {

class EntityID {
public:
    static const EntityID Null;

    constexpr EntityID() = default;
    constexpr explicit EntityID(std::uint32_t id) : id_(id) {}
    /// Negative numbers become 0.
    constexpr explicit EntityID(int id) : id_(id > 0 ? static_cast<std::uint32_t>(id) : 0u) {}
    /// Unsigned 32-bit decimal text. Throws std::invalid_argument for text that is not a number
    /// and std::out_of_range for one above 4294967295; both messages quote the text.
    explicit EntityID(std::string_view text);

    constexpr std::uint32_t id() const { return id_; }
    constexpr explicit operator std::uint32_t() const { return id_; }

    friend constexpr bool operator==(EntityID, EntityID) = default;

    /// The id in decimal ("0" for `Null`).
    std::string ToString() const { return std::to_string(id_); }
    /// The id reinterpreted as a signed 32-bit number.
    constexpr std::int32_t GetHashCode() const { return static_cast<std::int32_t>(id_); }

private:
    std::uint32_t id_ = 0;
};

inline constexpr EntityID EntityID::Null{};

}  // namespace Quor::Base

template <>
struct std::hash<Quor::Base::EntityID> {
    std::size_t operator()(Quor::Base::EntityID value) const noexcept {
        return static_cast<std::size_t>(value.GetHashCode());
    }
};
