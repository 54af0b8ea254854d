// A sound: 16-bit PCM samples, one or two channels, at a sample rate.
// Start with `AudioClip::LoadFile` (WAV, Ogg Vorbis, anything libsndfile reads) or `Decode`.
// A loaded file is checked and measured at once but decoded on the first `data()`, so sounds
// that never play (all of them when muted) cost no decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipStream.h"

namespace Engine {

class AudioClip {
public:
    /// A clip from interleaved samples; `channels` is 1 or 2, `frequency` in Hz.
    /// Throws std::invalid_argument naming the clip when the layout is not playable.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    ~AudioClip();

    /// Decodes an encoded sound held in memory. `name` becomes the clip's name; `origin` (a file
    /// or asset path) names the data in the std::runtime_error thrown when it does not decode.
    static std::shared_ptr<AudioClip> Decode(std::span<const std::byte> encoded, std::string name,
                                             std::string_view origin);

    /// Reads a sound file and its header; the clip is named after the file without folder and
    /// extension. std::runtime_error naming the file when it cannot be read, is not a sound,
    /// or has more than two channels. The samples are decoded on the first `data()`; should
    /// that fail, the error is logged naming the file and the clip plays as silence.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample rate in Hz.
    int frequency() const { return frequency_; }
    /// Length in sample frames (one frame holds one sample per channel).
    std::size_t samples() const { return frames_; }
    /// Length in seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Interleaved 16-bit samples (decoded now when the clip was loaded from a file).
    const std::vector<std::int16_t>& data() const;
    /// Whether the samples are in memory: false for a loaded file until its first `data()`.
    bool decoded() const { return encoded_ == nullptr; }

    /// Reads the clip a block at a time from its start, decoding as it goes when it was loaded
    /// from a file and not decoded whole. The stream must not outlive the clip. Errors as
    /// `LoadFile`'s, thrown by the stream's `Read`.
    std::unique_ptr<AudioClipStream> OpenStream() const;

    /// The buffer the backend numbered `owner` (never 0) made of this clip, or none; backends
    /// cache uploads here so a clip is uploaded once and freed with the clip.
    std::shared_ptr<void> BackendBuffer(std::uint64_t owner) const;
    void BackendBuffer_set(std::uint64_t owner, std::shared_ptr<void> buffer) const;

private:
    struct Encoded;
    AudioClip(std::string name, int channels, int frequency, std::size_t frames, std::unique_ptr<Encoded> encoded);

    std::string name_;
    int channels_;
    int frequency_;
    mutable std::size_t frames_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::unique_ptr<Encoded> encoded_;  // until decoded
    mutable std::uint64_t bufferOwner_ = 0;
    mutable std::shared_ptr<void> buffer_;
};

}  // namespace Engine
