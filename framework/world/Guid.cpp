#include "framework/world/Guid.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cstring>

namespace Quor::World {

Guid Guid::NewGuid() {
    uuid_t raw;
    uuid_generate_random(raw);
    Bytes bytes;
    std::memcpy(bytes.data(), raw, bytes.size());
    return Guid(bytes);
}

bool Guid::IsEmpty() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == 0; });
}

std::string Guid::ToString() const {
    uuid_t raw;
    std::memcpy(raw, bytes_.data(), bytes_.size());
    char text[37];
    uuid_unparse_lower(raw, text);
    return text;
}

std::size_t GuidHash::operator()(const Guid& guid) const noexcept {
    // Version 4 ids are random in almost every bit, so folding the two halves is enough.
    std::uint64_t high;
    std::uint64_t low;
    std::memcpy(&high, guid.bytes().data(), 8);
    std::memcpy(&low, guid.bytes().data() + 8, 8);
    return static_cast<std::size_t>(high ^ (low * 0x9E3779B97F4A7C15ull));
}

}  // namespace Quor::World
