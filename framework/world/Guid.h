// A 128-bit identifier: the id a world gives each registered behaviour.
// Start with `Guid::NewGuid()`; a default-constructed Guid is all zero ("not registered").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quor::World {

class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    /// The all-zero id.
    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    /// A new random id (RFC 4122 version 4).
    static Guid NewGuid();

    const Bytes& bytes() const { return bytes_; }
    /// True for the all-zero id.
    bool IsEmpty() const;
    /// Lower-case text form, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    std::string ToString() const;

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    Bytes bytes_{};
};

struct GuidHash {
    std::size_t operator()(const Guid& guid) const noexcept;
};

}  // namespace Quor::World
