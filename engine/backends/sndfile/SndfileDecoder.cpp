#include "engine/backends/sndfile/SndfileDecoder.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <cstring>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

// libsndfile reads through these callbacks from a byte span.
struct MemoryReader {
    std::span<const std::byte> bytes;
    sf_count_t position = 0;
};

sf_count_t ReaderLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}

sf_count_t ReaderSeek(sf_count_t offset, int whence, void* user) {
    auto& reader = *static_cast<MemoryReader*>(user);
    sf_count_t base = whence == SEEK_CUR   ? reader.position
                      : whence == SEEK_END ? static_cast<sf_count_t>(reader.bytes.size())
                                           : 0;
    sf_count_t target = base + offset;
    if (target < 0 || target > static_cast<sf_count_t>(reader.bytes.size())) {
        return -1;
    }
    reader.position = target;
    return reader.position;
}

sf_count_t ReaderRead(void* destination, sf_count_t count, void* user) {
    auto& reader = *static_cast<MemoryReader*>(user);
    sf_count_t left = static_cast<sf_count_t>(reader.bytes.size()) - reader.position;
    sf_count_t taken = count < left ? count : left;
    std::memcpy(destination, reader.bytes.data() + reader.position,
                static_cast<std::size_t>(taken));
    reader.position += taken;
    return taken;
}

sf_count_t ReaderWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t ReaderTell(void* user) {
    return static_cast<MemoryReader*>(user)->position;
}

}  // namespace

using OpenSound = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

// Opens the bytes and checks they are a playable sound; `info` gets the header.
OpenSound Open(MemoryReader& reader, SF_VIRTUAL_IO& io, SF_INFO& info, std::string_view origin) {
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr) {
        throw std::runtime_error(
            fmt::format("{0}: not a readable sound ({1})", origin, sf_strerror(nullptr)));
    }
    OpenSound closer(file, &sf_close);
    if (info.channels != 1 && info.channels != 2) {
        throw std::runtime_error(fmt::format(
            "{0}: {1} channels, only mono and stereo sounds can play", origin, info.channels));
    }
    if (info.samplerate <= 0) {
        throw std::runtime_error(fmt::format("{0}: sample rate {1} Hz is not positive", origin, info.samplerate));
    }
    return closer;
}

SoundHeader ReadSoundHeader(std::span<const std::byte> encoded, std::string_view origin) {
    MemoryReader reader{encoded};
    SF_VIRTUAL_IO io{&ReaderLength, &ReaderSeek, &ReaderRead, &ReaderWrite, &ReaderTell};
    SF_INFO info{};
    const OpenSound file = Open(reader, io, info, origin);
    return {info.channels, info.samplerate, static_cast<std::size_t>(std::max<sf_count_t>(info.frames, 0))};
}

DecodedSound DecodeSound(std::span<const std::byte> encoded, std::string_view origin) {
    MemoryReader reader{encoded};
    SF_VIRTUAL_IO io{&ReaderLength, &ReaderSeek, &ReaderRead, &ReaderWrite, &ReaderTell};
    SF_INFO info{};
    const OpenSound closer = Open(reader, io, info, origin);
    SNDFILE* file = closer.get();
    // Read in blocks rather than trusting the header's frame count for one allocation.
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    for (;;) {
        sf_count_t read = sf_readf_short(file, block.data(), kBlockFrames);
        if (read < 0 || sf_error(file) != SF_ERR_NO_ERROR) {
            throw std::runtime_error(
                fmt::format("{0}: decoding failed ({1})", origin, sf_strerror(file)));
        }
        if (read == 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + read * info.channels);
    }
    return {info.channels, info.samplerate, std::move(samples)};
}

}  // namespace Engine
