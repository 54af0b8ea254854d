/*
 * Simulates playback with a clock instead of sound, so positions advance and clips end on time. A
 * voice stores a position and the clock reading at which it was valid, and derives the current
 * time from both. Changes of pitch or looping first move this base to the present.
 */
#include "engine/audio/NullAudioBackend.h"

#include <chrono>
#include <cmath>

namespace Engine {
namespace {

class NullVoice final : public IAudioVoice {
public:
    explicit NullVoice(NullAudioBackend::Clock clock) : clock_(std::move(clock)) {}

    void SetClip(const std::shared_ptr<const AudioClip>& clip) override {
        Stop();
        clip_ = clip;
    }
    void SetPitch(float pitch) override {
        Rebase();
        pitch_ = pitch;
    }
    void SetGain(float) override {}
    void SetLooping(bool loop) override {
        // Looping a 2 s clip for 5 s puts Time at 1. Rebasing stores that 1, so switching looping
        // off leaves one second to play; the raw count of 5 would end the clip at once.
        Rebase();
        loop_ = loop;
    }
    void Play() override {
        if (!clip_) {
            return;
        }
        state_ = State::Playing;
        offset_ = 0;
        started_ = clock_();
    }
    void Stop() override {
        state_ = State::Stopped;
        offset_ = 0;
    }
    void Pause() override {
        if (IsPlaying()) {
            offset_ = Time();
            state_ = State::Paused;
        }
    }
    void Resume() override {
        if (state_ == State::Paused) {
            state_ = State::Playing;
            started_ = clock_();
        }
    }
    bool IsPlaying() const override {
        // clip_ is set whenever the state is Playing: Play does not start without one, and SetClip
        // stops first.
        return state_ == State::Playing && (loop_ || Unwrapped() < clip_->length());
    }
    float Time() const override {
        if (!clip_ || state_ == State::Stopped) {
            return 0;
        }
        double time = Unwrapped();
        double length = clip_->length();
        if (loop_ && length > 0) {
            return static_cast<float>(std::fmod(time, length));
        }
        return static_cast<float>(time < length ? time : 0);
    }

private:
    enum class State { Stopped, Playing, Paused };

    // Restarts the time count at the current position, so a new pitch or looping counts from now.
    void Rebase() {
        // A one-shot that ran out still has the state Playing; without this, turning looping on
        // would start it again.
        if (state_ == State::Playing && !IsPlaying()) {
            state_ = State::Stopped;
        }
        offset_ = Time();
        started_ = clock_();
    }

    double Unwrapped() const {
        // 3 s at pitch 1, then 1 s at pitch 2, gives 3 + 1 * 2 = 5.
        return state_ == State::Playing ? offset_ + (clock_() - started_) * pitch_ : offset_;
    }

    NullAudioBackend::Clock clock_;
    std::shared_ptr<const AudioClip> clip_;
    State state_ = State::Stopped;
    float pitch_ = 1;
    bool loop_ = false;
    double offset_ = 0;
    double started_ = 0;
};

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

NullAudioBackend::NullAudioBackend(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(&SteadySeconds)) {}

std::unique_ptr<IAudioVoice> NullAudioBackend::CreateVoice() {
    return std::make_unique<NullVoice>(clock_);
}

}  // namespace Engine
