// Sound files decoded by libsndfile: WAV and Ogg Vorbis bytes in, 16-bit interleaved samples
// out. Start with `DecodeSound`; `AudioClip` is its caller (`ReadSoundHeader` when it loads a
// file, `DecodeSound` when the samples are first wanted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

struct DecodedSound {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

/// std::runtime_error naming `origin` when the bytes are no sound, or not mono or stereo.
DecodedSound DecodeSound(std::span<const std::byte> encoded, std::string_view origin);

struct SoundHeader {
    int channels = 0;
    int frequency = 0;
    std::size_t frames = 0;  ///< as the header counts them
};
/// The same checks as `DecodeSound` on the header alone, decoding no samples.
SoundHeader ReadSoundHeader(std::span<const std::byte> encoded, std::string_view origin);

}  // namespace Engine
