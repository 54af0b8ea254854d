#include "framework/world/Guid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace Quor::World {

namespace {

// Seeded once per thread from the system's entropy source; drawing from the kernel for every id
// made registration cost microseconds.
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

Guid Guid::NewGuid() {
    const std::uint64_t halves[2] = {Generator()(), Generator()()};
    Bytes bytes;
    std::memcpy(bytes.data(), halves, bytes.size());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

bool Guid::IsEmpty() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == 0; });
}

std::string Guid::ToString() const {
    const auto& b = bytes_;
    return fmt::format("{0:02x}{1:02x}{2:02x}{3:02x}-{4:02x}{5:02x}-{6:02x}{7:02x}-{8:02x}{9:02x}-"
                       "{10:02x}{11:02x}{12:02x}{13:02x}{14:02x}{15:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                       b[14], b[15]);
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
