#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/audio/OggVorbisHeader.h"
#include "engine/backends/sndfile/SndfileDecoder.h"
#include "engine/log/Log.h"

namespace Engine {

struct AudioClip::Encoded {
    std::shared_ptr<const std::vector<std::byte>> bytes;  // shared with the streams reading it
    std::string origin;
};

namespace {

// A clip already decoded, read from its samples.
class SamplesStream final : public AudioClipStream {
public:
    SamplesStream(const std::vector<std::int16_t>& samples, int channels) : samples_(samples), channels_(channels) {}

    std::size_t Read(std::span<std::int16_t> out) override {
        const std::size_t taken = std::min(out.size() / channels_ * channels_, samples_.size() - at_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_), taken, out.begin());
        at_ += taken;
        return taken / channels_;
    }
    void Seek(std::size_t frame) override { at_ = std::min(frame * channels_, samples_.size()); }

private:
    const std::vector<std::int16_t>& samples_;  // the clip's, which outlives its streams
    std::size_t channels_;
    std::size_t at_ = 0;
};

}  // namespace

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

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::byte> encoded, std::string name,
                                             std::string_view origin) {
    DecodedSound sound = DecodeSound(encoded, origin);
    return std::make_shared<AudioClip>(std::move(name), sound.channels, sound.frequency, std::move(sound.samples));
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::size_t frames, std::unique_ptr<Encoded> encoded)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), encoded_(std::move(encoded)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("{0}: cannot open sound file", path.string()));
    }
    auto encoded = std::make_unique<Encoded>();
    encoded->origin = path.string();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    auto bytes = std::make_shared<std::vector<std::byte>>(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) {
        throw std::runtime_error(fmt::format("{0}: cannot read sound file", path.string()));
    }
    encoded->bytes = bytes;
    std::optional<SoundHeader> header = ReadOggVorbisHeader(*bytes, encoded->origin);
    if (!header) {
        header = ReadSoundHeader(*bytes, encoded->origin);
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(path.stem().string(), header->channels, header->frequency, header->frames, std::move(encoded)));
}

const std::vector<std::int16_t>& AudioClip::data() const {
    if (encoded_) {
        const std::unique_ptr<Encoded> encoded = std::move(encoded_);
        try {
            samples_ = DecodeSound(*encoded->bytes, encoded->origin).samples;
        } catch (const std::runtime_error& error) {
            Log::Error("Audio", "{0}; the sound stays silent", error.what());
            samples_.clear();
        }
        frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    }
    return samples_;
}

std::unique_ptr<AudioClipStream> AudioClip::OpenStream() const {
    if (encoded_) {
        return OpenSoundStream(encoded_->bytes, encoded_->origin);
    }
    return std::make_unique<SamplesStream>(samples_, channels_);
}

// Gives null to any owner other than the last one stored, so a backend never receives a buffer
// that another one made.
std::shared_ptr<void> AudioClip::BackendBuffer(std::uint64_t owner) const {
    return owner == bufferOwner_ ? buffer_ : nullptr;
}

// There is a single slot, so storing a second backend's buffer releases the clip's hold on the
// first. The members are mutable, which lets a backend cache its upload on a const clip.
void AudioClip::BackendBuffer_set(std::uint64_t owner, std::shared_ptr<void> buffer) const {
    bufferOwner_ = owner;
    buffer_ = std::move(buffer);
}

}  // namespace Engine
