// The splash scene's root view: shows the title for three seconds, then loads the game scene.
// Holding the developer gesture for a second during those seconds switches developer mode
// on: three fingers resting or moving on a touch screen, or the right mouse button.
#pragma once

#include <memory>

#include "ui/details/UIBaseScene.h"

namespace Main::App {
class IGameApp;
}

namespace Engine {
class Input;
}

namespace Main::UI::Details {

class UISplashScene final : public UIBaseScene {
public:
    /// Seconds the splash stays before the game scene loads.
    static constexpr float kSplashSeconds = 3.0f;
    /// Seconds the developer gesture must be held.
    static constexpr float kGestureSeconds = 1.0f;
    /// Fingers of the touch gesture.
    static constexpr int kGestureFingers = 3;
    /// Mouse button of the desktop gesture (the right one).
    static constexpr int kGestureMouseButton = 1;

    void Inject(Engine::Container& container) override;

    float totalTime() const { return totalTime_; }
    float touchTime() const { return touchTime_; }
    /// Whether `input` holds the developer gesture this frame.
    static bool GestureHeld(const Engine::Input& input);

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<App::IGameApp> gameApp_;
    bool startInDevMode_ = false;
    float totalTime_ = 0.0f;
    float touchTime_ = 0.0f;
};

}  // namespace Main::UI::Details
