// A long clip played on an OpenAL source from a short queue of buffers, decoded a chunk at a
// time by a feeder thread as the queue drains: the music costs no whole decode before it starts,
// and a stalled frame does not starve it. Looping and the place (`Time`) follow the clip, not the
// queue. Made by the OpenAL voice for clips of `Config::kStreamedClipSeconds` and longer; the
// voice keeps the source, its pitch and gain. Where there are no threads (a browser page) clips
// play whole instead.
#pragma once

#include <AL/al.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/WorkerThreads.h"

namespace Engine {

class OpenALStream {
public:
    /// Streams `clip` on `source`, which must outlive the stream as must `muted`; stopped until
    /// `Play`. While `muted` holds, silence is queued in place of decoded chunks.
    OpenALStream(ALuint source, std::shared_ptr<const AudioClip> clip, const std::atomic<bool>& muted);
    /// Stops the source and takes its buffers back.
    ~OpenALStream();
    OpenALStream(const OpenALStream&) = delete;
    OpenALStream& operator=(const OpenALStream&) = delete;

    void SetLooping(bool loop);
    /// From the start, also when playing or paused.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;

    /// Buffers kept queued, and the length of each in seconds: what a stall may last.
    static constexpr std::size_t kBuffers = 4;
    static constexpr float kChunkSeconds = 0.25f;

private:
    enum class Want { Stopped, Playing, Paused };
    struct Chunk {
        std::size_t start;   // clip frame of its first sample
        std::size_t frames;
    };

#if RINGFALL_WORKER_THREADS
    void Feed(std::stop_token stop);
#endif
    /// Takes back the buffers played, refills and queues them; restarts a source that ran dry.
    void Refill();
    /// Decodes the next chunk into `buffer` and queues it; false at the end of a clip not looped.
    bool QueueNext(ALuint buffer);
    void Rewind();
    ALint SourceState() const;

    const ALuint source_;
    const std::atomic<bool>& muted_;
    bool decoderBehind_ = false;  // silence was queued for what the decoder has not read
    const std::shared_ptr<const AudioClip> clip_;
    const std::size_t chunkFrames_;
    std::unique_ptr<AudioClipStream> decoder_;
    std::vector<std::int16_t> block_;
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<ALuint> idle_;    // not queued
    std::deque<Chunk> queued_;    // in play order
    std::size_t decodedTo_ = 0;   // clip frame the decoder reads next
    bool loop_ = false;
    bool ended_ = false;          // everything up to the end is queued
    Want want_ = Want::Stopped;
    mutable std::mutex mutex_;
#if RINGFALL_WORKER_THREADS
    std::condition_variable_any wake_;
    std::jthread feeder_;
#endif
};

}  // namespace Engine
