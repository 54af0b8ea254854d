// A clip read a block at a time from a place in it, for backends that play long clips from a
// queue of short buffers. Made by `AudioClip::OpenStream`.
//   auto stream = clip->OpenStream();
//   std::vector<std::int16_t> block(4096 * clip->channels());
//   while (std::size_t frames = stream->Read(block)) ...  // then Seek(0) to loop
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

class AudioClipStream {
public:
    virtual ~AudioClipStream() = default;

    /// Interleaved samples of the next whole frames that fit in `samples`; the count of frames,
    /// 0 at the end. std::runtime_error naming the file when its data does not decode.
    virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
    /// Moves to sample frame `frame` from the start (past the end reads nothing).
    virtual void Seek(std::size_t frame) = 0;
};

}  // namespace Engine
