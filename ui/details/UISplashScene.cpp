/*
 * Runs two timers from the frame delta: one leaves the splash for the game, the other measures how
 * long the developer gesture is held. Inject must precede Awake, which passes the launch option's
 * developer mode to the app before Update can switch it on.
 */
#include "ui/details/UISplashScene.h"

#include <algorithm>

#include "app/IGameApp.h"
#include "app/LaunchOptions.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"

namespace Main::UI::Details {

void UISplashScene::Inject(Engine::Container& container) {
    UIBaseScene::Inject(container);
    gameApp_ = container.Resolve<App::IGameApp>();
    if (auto options = container.TryResolve<App::LaunchOptions>()) {
        startInDevMode_ = options->devMode;
    }
}

void UISplashScene::Awake() {
    UIBaseScene::Awake();
    gameApp_->devmode_set(startInDevMode_);
}

bool UISplashScene::GestureHeld(const Engine::Input& input) {
    if (input.GetMouseButton(kGestureMouseButton)) {
        return true;
    }
    const auto& touches = input.touches();
    const auto held = std::count_if(touches.begin(), touches.end(), [](const Engine::Touch& touch) {
        return touch.phase == Engine::TouchPhase::Stationary || touch.phase == Engine::TouchPhase::Moved;
    });
    return held >= kGestureFingers;
}

void UISplashScene::Update() {
    const float dt = time().deltaTime();
    totalTime_ += dt;
    if (totalTime_ > kSplashSeconds) {
        // Disabling the view keeps later frames from calling GoGame again; the gesture check below
        // still runs this frame.
        enabled_set(false);
        gameApp_->GoGame();
    }
    if (Engine::Input::HasCurrent() && GestureHeld(Engine::Input::Current())) {
        touchTime_ += dt;
        if (touchTime_ > kGestureSeconds) {
            gameApp_->devmode_set(true);
        }
    } else {
        // The hold must be unbroken: 0.6 s, a release and another 0.6 s do not add up to the
        // required second.
        touchTime_ = 0.0f;
    }
}

}  // namespace Main::UI::Details
