// What a sound file's header tells before any sample is decoded: channels, rate and length.
// Filled by `ReadSoundHeader` (libsndfile) or, for Ogg Vorbis, `ReadOggVorbisHeader`.
#pragma once

#include <cstddef>

namespace Engine {

struct SoundHeader {
    int channels = 0;
    int frequency = 0;
    std::size_t frames = 0;  ///< as the header counts them
};

}  // namespace Engine
