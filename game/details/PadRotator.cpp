/*
 * Rotates its object in one of two ways chosen by `pingpong`: an endless tween, or a small turn
 * added in every fixed step. `tweenId` is 0 while there is no tween; otherwise `SetupTween` and
 * `OnDestroy` use it to cancel the old one.
 */
#include "game/details/PadRotator.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace Main::Game::Details {

void PadRotator::Start() {
    degree = std::clamp(degree, -180.0f, 180.0f);
    // Must be stored before `SetupTween`, which writes it back to the transform.
    startRotation = transform().localRotation();
    SetupTween();
}

void PadRotator::SetupTween() {
    Engine::Tweens& tweens = scene().runtime().tweens();
    if (tweenId != 0 && tweens.IsTweening(tweenId)) {
        tweens.Cancel(tweenId);
    }
    tweenId = 0;
    // Going back to the stored rotation keeps repeated calls from adding up: a start yaw of 10
    // with `degree` 30 swings to 40 each time.
    transform().localRotation_set(startRotation);
    if (pingpong) {
        const glm::vec3 to = transform().localEulerAngles() + glm::vec3(0.0f, degree, 0.0f);
        tweenId = tweens.RotateLocal(transform(), to, time, {.pingPong = true, .loops = -1});
    }
}

void PadRotator::FixedUpdate() {
    if (!pingpong) {
        // With `degree` 90 and a fixed step of 0.02 s this is 1.8 degrees.
        const float step = degree * scene().time().fixedDeltaTime();
        transform().localRotation_set(transform().localRotation() *
                                      glm::angleAxis(glm::radians(step), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void PadRotator::OnDestroy() {
    if (tweenId != 0) {
        scene().runtime().tweens().Cancel(tweenId);
    }
}

}  // namespace Main::Game::Details
