#include "engine/backends/openal/OpenALStream.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {

OpenALStream::OpenALStream(ALuint source, std::shared_ptr<const AudioClip> clip, const std::atomic<bool>& muted)
    : source_(source),
      muted_(muted),
      clip_(std::move(clip)),
      chunkFrames_(static_cast<std::size_t>(static_cast<float>(clip_->frequency()) * kChunkSeconds)),
      decoder_(clip_->OpenStream()),
      block_(chunkFrames_ * static_cast<std::size_t>(clip_->channels())) {
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        throw std::runtime_error("OpenAL: creating the buffers of a stream failed");
    }
    idle_.assign(buffers_.begin(), buffers_.end());
    alSourcei(source_, AL_LOOPING, AL_FALSE);  // the stream loops the clip, not the queue
#if RINGFALL_WORKER_THREADS
    feeder_ = std::jthread([this](std::stop_token stop) { Feed(stop); });
#endif
}

OpenALStream::~OpenALStream() {
#if RINGFALL_WORKER_THREADS
    feeder_.request_stop();
    feeder_.join();
#endif
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void OpenALStream::SetLooping(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
    if (loop) {
        ended_ = false;
    }
}

void OpenALStream::Play() {
    {
        std::lock_guard lock(mutex_);
        Rewind();
        // One chunk now so it sounds at once; the feeder queues the rest right after.
        if (QueueNext(idle_.back())) {
            idle_.pop_back();
        }
        want_ = Want::Playing;
        if (!queued_.empty()) {
            alSourcePlay(source_);
        }
    }
#if RINGFALL_WORKER_THREADS
    wake_.notify_all();
#endif
}

void OpenALStream::Stop() {
    std::lock_guard lock(mutex_);
    Rewind();
    want_ = Want::Stopped;
}

void OpenALStream::Pause() {
    std::lock_guard lock(mutex_);
    if (want_ == Want::Playing) {
        alSourcePause(source_);
        want_ = Want::Paused;
    }
}

void OpenALStream::Resume() {
    std::lock_guard lock(mutex_);
    if (want_ == Want::Paused) {
        want_ = Want::Playing;
        if (!queued_.empty()) {
            alSourcePlay(source_);
        }
    }
}

bool OpenALStream::IsPlaying() const {
    std::lock_guard lock(mutex_);
    // A source that ran dry before the end is restarted by the feeder, so it still plays.
    return want_ == Want::Playing && !(ended_ && SourceState() == AL_STOPPED);
}

float OpenALStream::Time() const {
    std::lock_guard lock(mutex_);
    if (want_ == Want::Stopped || (ended_ && SourceState() == AL_STOPPED)) {
        return 0.0f;  // as a source at its end reads
    }
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    auto left = static_cast<std::size_t>(std::max(offset, 0));
    for (const Chunk& chunk : queued_) {
        if (left < chunk.frames) {
            return static_cast<float>(chunk.start + left) / static_cast<float>(clip_->frequency());
        }
        left -= chunk.frames;
    }
    return 0.0f;
}

#if RINGFALL_WORKER_THREADS
void OpenALStream::Feed(std::stop_token stop) {
    // Each pass refills what played since the last; a chunk lasts far longer than a pass.
    constexpr auto kPass = std::chrono::milliseconds(20);
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        Refill();
        wake_.wait_for(lock, stop, kPass, [] { return false; });
    }
}
#endif

void OpenALStream::Refill() {
    if (want_ == Want::Stopped) {
        return;
    }
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && !queued_.empty(); ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queued_.pop_front();
        idle_.push_back(buffer);
    }
    while (!idle_.empty() && QueueNext(idle_.back())) {
        idle_.pop_back();
    }
    if (want_ == Want::Playing && SourceState() != AL_PLAYING) {
        if (queued_.empty()) {
            want_ = Want::Stopped;  // played to its end
        } else {
            alSourcePlay(source_);  // ran dry while a frame or the machine stalled
        }
    }
}

bool OpenALStream::QueueNext(ALuint buffer) {
    if (ended_) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(clip_->channels());
    const std::size_t start = decodedTo_;
    std::size_t filled = 0;
    const bool muted = muted_;
    if (muted) {
        // Nothing is decoded while muted: silence as long as the clip's header counts.
        filled = std::min(chunkFrames_, clip_->samples() - std::min(decodedTo_, clip_->samples()));
        if (filled == 0 && loop_ && decodedTo_ > 0) {
            decodedTo_ = 0;
            return QueueNext(buffer);
        }
        std::fill_n(block_.begin(), filled * channels, std::int16_t{0});
        decodedTo_ += filled;
        decoderBehind_ = true;
    }
    try {
        if (decoderBehind_ && !muted) {
            decoder_->Seek(decodedTo_);
            decoderBehind_ = false;
        }
        while (!muted && filled < chunkFrames_) {
            const std::size_t got = decoder_->Read(std::span(block_).subspan(filled * channels));
            if (got == 0) {
                if (filled > 0 || !loop_ || decodedTo_ == 0) {
                    break;  // a chunk ends where the clip does, so each chunk's start is its place
                }
                decoder_->Seek(0);
                decodedTo_ = 0;
                return QueueNext(buffer);
            }
            filled += got;
            decodedTo_ += got;
        }
    } catch (const std::runtime_error& error) {
        Log::Error("Audio", "{0}; the sound stays silent", error.what());
        loop_ = false;
        decodedTo_ = 0;  // nothing more is read from it
        filled = 0;
    }
    if (filled == 0) {
        ended_ = true;
        return false;
    }
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, block_.data(),
                 static_cast<ALsizei>(filled * channels * sizeof(std::int16_t)), clip_->frequency());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({start, filled});
    return true;
}

void OpenALStream::Rewind() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // takes every queued buffer back
    alSourceRewind(source_);
    idle_.assign(buffers_.begin(), buffers_.end());
    queued_.clear();
    ended_ = false;
    decodedTo_ = 0;
    decoderBehind_ = false;
    try {
        decoder_->Seek(0);
    } catch (const std::runtime_error& error) {
        Log::Error("Audio", "{0}; the sound stays silent", error.what());
        ended_ = true;
    }
}

ALint OpenALStream::SourceState() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace Engine
