// The engine clock as the game reads it: frame time, game time, time since the scene loaded,
// physics step length, frame count and target frame rate. Start with `deltaTime()`; the
// running `Runtime` advances it, tests feed it through `Runtime::Step`.
#pragma once

#include "engine/EngineConfig.h"

namespace Engine {

class Time {
public:
    /// Seconds of game time this frame took (scaled; 0 while paused); inside a physics step,
    /// the step length.
    float deltaTime() const { return inFixedTimeStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Seconds of real time this frame took (cut to `maximumDeltaTime`), not scaled.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game time since the engine started (scaled), in seconds, at the start of this frame.
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    /// Game time since the current scene was loaded, in seconds.
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    /// Real (or fed) seconds since the engine started, not scaled.
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }

    /// Length of one physics step, in seconds.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    /// std::invalid_argument ("fixedDeltaTime") unless positive.
    void fixedDeltaTime_set(float seconds);
    /// Longest frame the clock accepts, in seconds.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void maximumDeltaTime_set(float seconds);
    /// Factor from real to game time; 0 pauses game time (and physics steps).
    float timeScale() const { return timeScale_; }
    /// std::invalid_argument ("timeScale") when negative.
    void timeScale_set(float scale);

    /// True while something on top of the game holds it (a rewarded video): game time and
    /// physics stand still from the next frame on, whatever the time scale, which stays as
    /// the game set it. Unscaled and real time go on.
    bool paused() const { return pauses_ > 0; }
    /// Holds game time until the matching `Resume`; holds may overlap.
    void Pause() { ++pauses_; }
    void Resume() {
        if (pauses_ > 0) {
            --pauses_;
        }
    }

    /// Frames completed before this one; 0 during the first frame.
    int frameCount() const { return frameCount_; }
    /// Frames per second the real-clock loop aims at; 0 or less runs as fast as it can.
    int targetFrameRate() const { return targetFrameRate_; }
    void targetFrameRate_set(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    /// True while physics-step callbacks and the simulation run.
    bool inFixedTimeStep() const { return inFixedTimeStep_; }
    /// True from the clock advance of a frame until its end.
    bool inFrame() const { return inFrame_; }

private:
    friend class Runtime;
    friend class SceneManager;
    void BeginFrame(float realSeconds);
    void EndFrame() {
        ++frameCount_;
        inFrame_ = false;
    }
    void MarkLevelLoaded() { levelLoadTime_ = time_; }

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double levelLoadTime_ = 0.0;
    double realtime_ = 0.0;
    float fixedDeltaTime_ = Config::kFixedStepSeconds;
    float maximumDeltaTime_ = Config::kMaxFrameSeconds;
    float timeScale_ = 1.0f;
    int pauses_ = 0;
    int frameCount_ = 0;
    int targetFrameRate_ = Config::kDefaultTargetFrameRate;
    bool inFixedTimeStep_ = false;
    bool inFrame_ = false;
};

}  // namespace Engine
