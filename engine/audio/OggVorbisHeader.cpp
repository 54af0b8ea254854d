#include "engine/audio/OggVorbisHeader.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Engine {
namespace {

constexpr std::size_t kPageHeader = 27;  // up to the segment table
constexpr std::uint8_t kContinued = 0x01;
constexpr std::uint8_t kFirstPage = 0x02;
constexpr std::uint8_t kLastPage = 0x04;
constexpr std::size_t kPacketStart = 7;  // the type byte and "vorbis"

// The Ogg checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at 0.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
        }
        table[i] = r;
    }
    return table;
}();

std::uint32_t Crc(std::uint32_t crc, std::span<const std::byte> bytes) {
    for (std::byte b : bytes) {
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ std::to_integer<std::uint32_t>(b)) & 0xFF];
    }
    return crc;
}

std::uint32_t Le32(const std::byte* at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | std::to_integer<std::uint32_t>(at[i]);
    }
    return value;
}

std::int64_t Le64(const std::byte* at) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(Le32(at)) |
                                     static_cast<std::uint64_t>(Le32(at + 4)) << 32);
}

bool StartsWith(std::span<const std::byte> bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

// The first bytes of each of the three header packets, gathered across pages.
struct HeaderPackets {
    std::array<std::array<std::byte, 30>, 3> starts{};
    std::array<std::size_t, 3> sizes{};
    std::size_t done = 0;  // packets complete so far

    void Add(std::span<const std::byte> segment, bool endsPacket) {
        if (done >= starts.size()) {
            return;
        }
        auto& start = starts[done];
        auto& size = sizes[done];
        const std::size_t taken = std::min(segment.size(), start.size() - std::min(size, start.size()));
        std::memcpy(start.data() + std::min(size, start.size()), segment.data(), taken);
        size += segment.size();
        if (endsPacket) {
            ++done;
        }
    }
    bool Is(std::size_t index, char type) const {
        const std::span<const std::byte> start(starts[index].data(), std::min(sizes[index], starts[index].size()));
        return start.size() >= kPacketStart && std::to_integer<char>(start[0]) == type &&
               StartsWith(start.subspan(1), "vorbis");
    }
};

}  // namespace

std::optional<SoundHeader> ReadOggVorbisHeader(std::span<const std::byte> bytes, std::string_view origin) {
    if (!StartsWith(bytes, "OggS")) {
        return std::nullopt;
    }
    HeaderPackets headers;
    std::uint32_t serial = 0;
    std::int64_t granule = 0;
    bool packetOpen = false;
    bool ended = false;
    std::size_t packets = 0;
    std::size_t offset = 0;
    for (std::uint32_t page = 0; offset < bytes.size(); ++page) {
        auto damaged = [&](std::string_view why) {
            return std::runtime_error(
                fmt::format("{0}: damaged Ogg Vorbis sound, page {1} at byte {2} {3}", origin, page, offset, why));
        };
        const std::span<const std::byte> rest = bytes.subspan(offset);
        if (ended) {
            throw damaged("follows the last page");
        }
        if (rest.size() < kPageHeader || !StartsWith(rest, "OggS") || rest[4] != std::byte{0}) {
            throw damaged("is no Ogg page");
        }
        const auto flags = std::to_integer<std::uint8_t>(rest[5]);
        const std::size_t segments = std::to_integer<std::size_t>(rest[26]);
        if (rest.size() < kPageHeader + segments) {
            throw damaged("is cut short");
        }
        const std::span<const std::byte> table = rest.subspan(kPageHeader, segments);
        std::size_t body = 0;
        for (std::byte lacing : table) {
            body += std::to_integer<std::size_t>(lacing);
        }
        const std::size_t length = kPageHeader + segments + body;
        if (rest.size() < length) {
            throw damaged("is cut short");
        }
        if (page == 0) {
            serial = Le32(rest.data() + 14);
            if ((flags & kFirstPage) == 0) {
                throw damaged("does not begin a stream");
            }
        } else if (Le32(rest.data() + 14) != serial) {
            return std::nullopt;  // several streams, chained or multiplexed: left to the decoder
        }
        if (page != 0 && (flags & kFirstPage) != 0) {
            throw damaged("begins a second stream");
        }
        if (Le32(rest.data() + 18) != page) {
            throw damaged(fmt::format("is numbered {0}: a page is missing", Le32(rest.data() + 18)));
        }
        if (((flags & kContinued) != 0) != packetOpen) {
            throw damaged(packetOpen ? "drops a packet the page before began" : "continues no packet");
        }
        std::array<std::byte, 4> zero{};
        std::uint32_t crc = Crc(0, rest.subspan(0, 22));
        crc = Crc(crc, zero);
        crc = Crc(crc, rest.subspan(26, length - 26));
        if (crc != Le32(rest.data() + 22)) {
            throw damaged("fails its checksum");
        }
        std::size_t at = kPageHeader + segments;
        for (std::byte lacing : table) {
            const std::size_t size = std::to_integer<std::size_t>(lacing);
            packetOpen = size == 255;
            packets += packetOpen ? 0 : 1;
            headers.Add(rest.subspan(at, size), !packetOpen);
            at += size;
        }
        if (page == 0) {
            if (headers.done != 1 || packetOpen) {
                return std::nullopt;  // not the Vorbis layout: a page of its identification alone
            }
            if (!headers.Is(0, 1)) {
                return std::nullopt;  // another codec in Ogg (Opus, FLAC)
            }
        }
        if (const std::int64_t position = Le64(rest.data() + 6); position != -1) {
            granule = position;
        }
        ended = (flags & kLastPage) != 0;
        offset += length;
    }
    auto damaged = [&](std::string_view why) {
        return std::runtime_error(fmt::format("{0}: damaged Ogg Vorbis sound, {1}", origin, why));
    };
    if (!ended) {
        throw damaged("cut short before its last page");
    }
    if (headers.done < 3 || !headers.Is(1, 3) || !headers.Is(2, 5)) {
        throw damaged("its comment or setup header is missing");
    }
    const auto& id = headers.starts[0];
    if (headers.sizes[0] < 30 || Le32(id.data() + 7) != 0 || (std::to_integer<int>(id[29]) & 1) == 0) {
        throw damaged("its identification header is not Vorbis I");
    }
    const int channels = std::to_integer<int>(id[11]);
    const auto rate = static_cast<std::int64_t>(Le32(id.data() + 12));
    if (channels != 1 && channels != 2) {
        throw std::runtime_error(
            fmt::format("{0}: {1} channels, only mono and stereo sounds can play", origin, channels));
    }
    if (rate <= 0 || rate > 0x7FFFFFFF) {
        throw std::runtime_error(fmt::format("{0}: sample rate {1} Hz is not positive", origin, rate));
    }
    // A packet holds at most half of the largest block, 8,192 samples: a longer length is a lie
    // that would size buffers after it.
    constexpr std::int64_t kMostPerPacket = 4096;
    if (granule < 0 || granule > static_cast<std::int64_t>(packets) * kMostPerPacket) {
        throw damaged(fmt::format("its length of {0} samples does not fit its {1} packets", granule, packets));
    }
    return SoundHeader{channels, static_cast<int>(rate), static_cast<std::size_t>(granule)};
}

}  // namespace Engine
