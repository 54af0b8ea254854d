#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <sndfile.h>

#include "engine/log/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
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

// An open sound over its encoded bytes, checked to be playable.
class SoundReader {
public:
    SoundReader(std::span<const std::byte> encoded, std::string_view origin) : origin_(origin), reader_{encoded} {
        file_ = sf_open_virtual(&io_, SFM_READ, &info_, &reader_);
        if (file_ == nullptr) {
            throw std::runtime_error(fmt::format("{0}: not a readable sound ({1})", origin, sf_strerror(nullptr)));
        }
        if (info_.channels != 1 && info_.channels != 2) {
            sf_close(file_);
            throw std::runtime_error(
                fmt::format("{0}: {1} channels, only mono and stereo sounds can play", origin, info_.channels));
        }
    }
    ~SoundReader() { sf_close(file_); }
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    const SF_INFO& info() const { return info_; }

    std::vector<std::int16_t> ReadAll() {
        // Read in blocks rather than trusting the header's frame count for one allocation.
        constexpr sf_count_t kBlockFrames = 4096;
        std::vector<std::int16_t> samples;
        std::vector<std::int16_t> block(static_cast<std::size_t>(kBlockFrames * info_.channels));
        for (;;) {
            const sf_count_t read = sf_readf_short(file_, block.data(), kBlockFrames);
            if (read < 0 || sf_error(file_) != SF_ERR_NO_ERROR) {
                throw std::runtime_error(fmt::format("{0}: decoding failed ({1})", origin_, sf_strerror(file_)));
            }
            if (read == 0) {
                return samples;
            }
            samples.insert(samples.end(), block.begin(), block.begin() + read * info_.channels);
        }
    }

private:
    std::string origin_;
    MemoryReader reader_;
    SF_VIRTUAL_IO io_{&ReaderLength, &ReaderSeek, &ReaderRead, &ReaderWrite, &ReaderTell};
    SF_INFO info_{};
    SNDFILE* file_ = nullptr;
};

}  // namespace

struct AudioClip::Encoded {
    std::vector<std::byte> bytes;
    std::string origin;
};

AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(samples.size() / static_cast<std::size_t>(channels == 2 ? 2 : 1)),
      samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument(
            fmt::format("audio clip '{0}': {1} channels, only 1 or 2 can play", name_, channels_));
    }
    if (frequency_ <= 0) {
        throw std::invalid_argument(
            fmt::format("audio clip '{0}': sample rate {1} Hz is not positive", name_, frequency_));
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument(
            fmt::format("audio clip '{0}': {1} samples do not fill whole frames of {2} channels",
                        name_, samples_.size(), channels_));
    }
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::size_t frames, std::unique_ptr<Encoded> encoded)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), encoded_(std::move(encoded)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::byte> encoded, std::string name,
                                             std::string_view origin) {
    SoundReader reader(encoded, origin);
    return std::make_shared<AudioClip>(std::move(name), reader.info().channels, reader.info().samplerate,
                                       reader.ReadAll());
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("{0}: cannot open sound file", path.string()));
    }
    auto encoded = std::make_unique<Encoded>();
    encoded->origin = path.string();
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    encoded->bytes.resize(chars.size());
    std::memcpy(encoded->bytes.data(), chars.data(), chars.size());
    SoundReader reader(encoded->bytes, encoded->origin);
    if (reader.info().samplerate <= 0) {
        throw std::runtime_error(fmt::format("{0}: sample rate {1} Hz is not positive", path.string(), reader.info().samplerate));
    }
    const int channels = reader.info().channels;
    const int frequency = reader.info().samplerate;
    const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(reader.info().frames, 0));
    return std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), channels, frequency, frames, std::move(encoded)));
}

const std::vector<std::int16_t>& AudioClip::data() const {
    if (encoded_) {
        const std::unique_ptr<Encoded> encoded = std::move(encoded_);
        try {
            SoundReader reader(encoded->bytes, encoded->origin);
            samples_ = reader.ReadAll();
        } catch (const std::runtime_error& error) {
            Log::Error("Audio", "{0}; the sound stays silent", error.what());
            samples_.clear();
        }
        frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    }
    return samples_;
}

std::shared_ptr<void> AudioClip::BackendBuffer(std::uint64_t owner) const {
    return owner == bufferOwner_ ? buffer_ : nullptr;
}

void AudioClip::BackendBuffer_set(std::uint64_t owner, std::shared_ptr<void> buffer) const {
    bufferOwner_ = owner;
    buffer_ = std::move(buffer);
}

}  // namespace Engine
