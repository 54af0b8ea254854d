// The desktop ads SDK: a rewarded-video stand-in that "plays" for a few seconds of real time,
// can be skipped, and reports its outcome exactly once. Start with `Show`; the video moves on
// with `Advance` (every frame, from `DriveWith`) and ends early with `Skip`. While it shows it
// holds the game as a phone's ad does: the engine it drives with is paused (`Time::Pause`, not
// the time scale) and the input is captured (`Input::Capture`), so nothing beneath it sees a
// press; its own skip keys are read through the capture and consumed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/WeakRef.h"
#include "engine/input/Input.h"
#include "engine/platform/IAdScreen.h"
#include "engine/platform/IAdsSdk.h"

namespace Engine {

class Runtime;
class Behaviour;

class DesktopAdsSdk final : public IAdsSdk {
public:
    /// Length of the stand-in video, in seconds of real time.
    static constexpr float kVideoSeconds = 5.0f;
    /// Time before the skip becomes possible, in seconds of real time.
    static constexpr float kSkippableAfterSeconds = 1.0f;

    /// `screen` may be null: the video then plays without drawing anything.
    explicit DesktopAdsSdk(IAdScreen* screen = nullptr);
    ~DesktopAdsSdk() override;
    DesktopAdsSdk(const DesktopAdsSdk&) = delete;
    DesktopAdsSdk& operator=(const DesktopAdsSdk&) = delete;

    /// The program's ads SDK, driven by the running engine (see `DriveWith`) and drawn in its
    /// scene (`SceneAdScreen`).
    static DesktopAdsSdk& Platform();

    /// Advances the video by the unscaled time of every frame of `runtime`, from a scene object
    /// "_Ads" kept across scene loads; Escape, Space or controller A or B that frame skips it when it can be.
    void DriveWith(Runtime& runtime);

    void Initialize(std::string_view gameId) override;
    /// True once started and while no video is showing; any placement name but "" has a video.
    bool IsReady(std::string_view placementId) override;
    /// Starts the stand-in video. A placement that is not ready reports `Failed` at once.
    void Show(std::string_view placementId, std::function<void(AdsShowResult)> onComplete) override;

    /// Moves the video on by `seconds`; at its end it reports `Finished`.
    void Advance(float seconds);
    /// Ends the video with `Skipped` once it can be skipped; false when nothing was skipped.
    bool Skip();

    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool showing() const { return static_cast<bool>(onComplete_); }
    float secondsLeft() const { return secondsLeft_; }
    bool canSkip() const {
        return showing() && kVideoSeconds - secondsLeft_ >= kSkippableAfterSeconds;
    }

    /// Changes where the screen is drawn (null: nowhere).
    void screen_set(IAdScreen* screen) { screen_ = screen; }

private:
    void End(AdsShowResult result);
    void HoldGame();
    void ReleaseGame();

    IAdScreen* screen_;
    WeakRef<Behaviour> driver_;
    Runtime* runtime_ = nullptr;  // read only while `driver_` lives
    InputCapture input_;
    bool pausing_ = false;
    bool initialized_ = false;
    std::string gameId_;
    std::string placement_;
    float secondsLeft_ = 0;
    std::function<void(AdsShowResult)> onComplete_;
};

}  // namespace Engine
