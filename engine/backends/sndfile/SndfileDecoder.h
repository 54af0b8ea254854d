// Sound files decoded by libsndfile: WAV and Ogg Vorbis bytes in, 16-bit interleaved samples
// out. Start with `DecodeSound`; `AudioClip` is its caller (`ReadSoundHeader` when it loads a
// file, `DecodeSound` when the samples are first wanted, `OpenSoundStream` for a clip played
// streamed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipStream.h"
#include "engine/audio/SoundHeader.h"

namespace Engine {

struct DecodedSound {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

/// std::runtime_error naming `origin` when the bytes are no sound, or not mono or stereo.
DecodedSound DecodeSound(std::span<const std::byte> encoded, std::string_view origin);

/// The same checks as `DecodeSound` on the header alone, decoding no samples.
SoundHeader ReadSoundHeader(std::span<const std::byte> encoded, std::string_view origin);

/// Decodes `encoded` a block at a time as it is read, keeping the bytes while it lives; the same
/// checks and errors as `DecodeSound`.
std::unique_ptr<AudioClipStream> OpenSoundStream(std::shared_ptr<const std::vector<std::byte>> encoded,
                                                 std::string origin);

}  // namespace Engine
