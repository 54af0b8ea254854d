// Checks an Ogg Vorbis file without decoding it: every page whole (capture pattern, checksum,
// sequence, one stream to its last page) and the three Vorbis headers in place, then reads the
// channels, the rate and the length (the last page's granule position). Opening the file with
// a decoder sets up its codebooks, which costs far more than reading the pages.
//   if (auto header = ReadOggVorbisHeader(bytes, "Audios/x.ogg")) ... else another reader
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/SoundHeader.h"

namespace Engine {

/// None when the bytes are no Ogg stream or carry another codec than Vorbis; a
/// std::runtime_error naming `origin` and the page when they are Ogg Vorbis but damaged, cut
/// short, or not mono or stereo.
std::optional<SoundHeader> ReadOggVorbisHeader(std::span<const std::byte> bytes, std::string_view origin);

}  // namespace Engine
