#include "engine/backends/openal/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fmt/format.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/EngineConfig.h"
#include "engine/log/Log.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/backends/openal/OpenALStream.h"

namespace Engine {

// The device and its context; voices and buffers share it, so it closes after the last of them.
struct OpenALBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::uint64_t id = 0;  // tells this device's buffers from those of an earlier device
    std::atomic<bool> muted{false};  // master gain 0: nothing is decoded, clips play as silence

    ~Device() {
        // Leave a context opened after this one current.
        if (alcGetCurrentContext() == context) {
            // A context must not be current when it is destroyed, and a device closes only once
            // its contexts are gone, hence the order of these steps. The null checks let a
            // half-opened device be torn down too.
            alcMakeContextCurrent(nullptr);
        }
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }
};

namespace {

using Device = OpenALBackend::Device;

#ifndef __EMSCRIPTEN__
constexpr float kMaxGain = 10.0f;  // +20 dB
#endif

// alGetError returns the first error recorded since the last read and clears it, so `what` names
// the right step only if earlier errors were already read.
void ThrowOnError(const char* what) {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        throw std::runtime_error(fmt::format("OpenAL: {0} failed ({1})", what, alGetString(error)));
    }
}

// One clip uploaded to the device.
struct Buffer {
    std::shared_ptr<Device> device;
    ALuint name = 0;

    // Runs before the members are released, so the device is still open here. Name 0, left when
    // creation failed, is ignored by OpenAL.
    ~Buffer() { alDeleteBuffers(1, &name); }
};

std::shared_ptr<Buffer> Upload(const std::shared_ptr<Device>& device, const AudioClip& clip) {
    if (auto cached = clip.BackendBuffer(device->id)) {
        return std::static_pointer_cast<Buffer>(cached);
    }
    auto buffer = std::make_shared<Buffer>();
    alGenBuffers(1, &buffer->name);
    ThrowOnError("creating a buffer");
    buffer->device = device;
    if (device->muted) {
        // Silence of the clip's length plays and ends as the clip would; it is not kept on the
        // clip, so the clip decodes once it is heard.
        const std::vector<std::int16_t> silence(clip.samples() * static_cast<std::size_t>(clip.channels()));
        alBufferData(buffer->name, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, silence.data(),
                     static_cast<ALsizei>(silence.size() * sizeof(std::int16_t)), clip.frequency());
        ThrowOnError(fmt::format("uploading clip '{0}'", clip.name()).c_str());
        return buffer;
    }
    const auto& samples = clip.data();
    alBufferData(buffer->name, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip.frequency());
    ThrowOnError(fmt::format("uploading clip '{0}'", clip.name()).c_str());
    clip.BackendBuffer_set(device->id, buffer);
    return buffer;
}

class OpenALVoice final : public IAudioVoice {
public:
    OpenALVoice(std::shared_ptr<Device> device, float streamFromSeconds)
        : device_(std::move(device)), streamFromSeconds_(streamFromSeconds) {
        alGenSources(1, &source_);
        ThrowOnError("creating a source");
        // Sounds are not placed in space: the source sits on the listener.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
#ifndef __EMSCRIPTEN__
        // Mixer groups may boost up to +20 dB; OpenAL caps a source at 1 unless told otherwise.
        // The browser's OpenAL refuses a cap above 1 and never applies one, so it is left alone there.
        alSourcef(source_, AL_MAX_GAIN, kMaxGain);
#endif
    }

    ~OpenALVoice() override {
        stream_.reset();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }

    void SetClip(const std::shared_ptr<const AudioClip>& clip) override {
        stream_.reset();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        buffer_ = nullptr;
        if (WorkerThreads::kAvailable && clip && clip->length() >= streamFromSeconds_) {
            try {
                stream_ = std::make_unique<OpenALStream>(source_, clip, device_->muted);
                stream_->SetLooping(loop_);
            } catch (const std::runtime_error& error) {
                Log::Error("Audio", "{0}; the sound stays silent", error.what());
            }
            return;
        }
        alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
        buffer_ = clip ? Upload(device_, *clip) : nullptr;
        if (buffer_) {
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->name));
        }
    }
    void SetPitch(float pitch) override { alSourcef(source_, AL_PITCH, pitch); }
    void SetGain(float gain) override { alSourcef(source_, AL_GAIN, gain); }
    void SetLooping(bool loop) override {
        loop_ = loop;
        if (stream_) {
            stream_->SetLooping(loop);
        } else {
            alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
    }

    void Play() override {
        if (stream_) {
            stream_->Play();
        } else if (buffer_) {
            alSourceRewind(source_);
            alSourcePlay(source_);
        }
    }
    void Stop() override {
        if (stream_) {
            stream_->Stop();
            return;
        }
        alSourceStop(source_);
        alSourceRewind(source_);
    }
    void Pause() override {
        if (stream_) {
            stream_->Pause();
        } else if (State() == AL_PLAYING) {
            alSourcePause(source_);
        }
    }
    void Resume() override {
        if (stream_) {
            stream_->Resume();
        } else if (State() == AL_PAUSED) {
            alSourcePlay(source_);
        }
    }
    bool IsPlaying() const override { return stream_ ? stream_->IsPlaying() : State() == AL_PLAYING; }
    float Time() const override {
        if (stream_) {
            return stream_->Time();
        }
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

private:
    ALint State() const {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<Device> device_;
    const float streamFromSeconds_;
    std::shared_ptr<Buffer> buffer_;
    std::unique_ptr<OpenALStream> stream_;  // instead of a buffer, for a long clip
    ALuint source_ = 0;
    bool loop_ = false;
};

std::uint64_t NextDeviceId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(float streamFromSeconds) {
    auto device = std::make_shared<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device == nullptr) {
        throw std::runtime_error("OpenAL: no output device could be opened");
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
        throw std::runtime_error("OpenAL: the output device gave no context");
    }
    device->id = NextDeviceId();
    alGetError();
    return std::make_unique<OpenALBackend>(std::move(device), streamFromSeconds);
}

OpenALBackend::OpenALBackend(std::shared_ptr<Device> device, float streamFromSeconds)
    : device_(std::move(device)), streamFromSeconds_(streamFromSeconds) {}

OpenALBackend::~OpenALBackend() = default;

std::unique_ptr<IAudioVoice> OpenALBackend::CreateVoice() {
    return std::make_unique<OpenALVoice>(device_, streamFromSeconds_);
}

void OpenALBackend::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, gain);
    device_->muted = gain <= 0.0f;
}

}  // namespace Engine
