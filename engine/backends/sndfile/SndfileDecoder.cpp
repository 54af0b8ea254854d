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

namespace {

class SndfileStream final : public AudioClipStream {
public:
    SndfileStream(std::shared_ptr<const std::vector<std::byte>> encoded, std::string origin)
        : encoded_(std::move(encoded)),
          origin_(std::move(origin)),
          reader_{*encoded_},
          io_{&ReaderLength, &ReaderSeek, &ReaderRead, &ReaderWrite, &ReaderTell},
          file_(Open(reader_, io_, info_, origin_)) {}

    std::size_t Read(std::span<std::int16_t> samples) override {
        const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(info_.channels));
        const sf_count_t read = sf_readf_short(file_.get(), samples.data(), frames);
        if (read < 0 || sf_error(file_.get()) != SF_ERR_NO_ERROR) {
            throw std::runtime_error(fmt::format("{0}: decoding failed ({1})", origin_, sf_strerror(file_.get())));
        }
        return static_cast<std::size_t>(read);
    }

    void Seek(std::size_t frame) override {
        const auto target = std::min(static_cast<sf_count_t>(frame), std::max<sf_count_t>(info_.frames, 0));
        if (sf_seek(file_.get(), target, SEEK_SET) < 0) {
            throw std::runtime_error(fmt::format("{0}: cannot seek to frame {1} ({2})", origin_, target,
                                                 sf_strerror(file_.get())));
        }
    }

private:
    std::shared_ptr<const std::vector<std::byte>> encoded_;
    std::string origin_;
    MemoryReader reader_;
    SF_VIRTUAL_IO io_;
    SF_INFO info_{};
    OpenSound file_;
};

}  // namespace

std::unique_ptr<AudioClipStream> OpenSoundStream(std::shared_ptr<const std::vector<std::byte>> encoded,
                                                 std::string origin) {
    return std::make_unique<SndfileStream>(std::move(encoded), std::move(origin));
}

}  // namespace Engine
