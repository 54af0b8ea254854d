/*
 * Copies one preset into the `user` fields and derives the camera's place from those fields and
 * the helper's target. `ChangeCamera` sets pitch and field of view at once but leaves the position
 * alone; that follows in `LateUpdate` by easing, or in `ApplyPosition` by a jump. Without a target
 * the camera stays where it is.
 */
#include "game/details/PresetCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/di/Container.h"

namespace Main::Game::Details {

namespace {
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }
}  // namespace

void PresetCamera::Inject(Engine::Container& container) {
    helper_ = container.Resolve<ICameraHelper>();
    // The first level setup may place the camera before the camera's own first frame.
    ChangeCamera(0);
}

Engine::Camera* PresetCamera::camera() {
    if (camera_ == nullptr) {
        camera_ = GetComponent<Engine::Camera>();
    }
    return camera_;
}

void PresetCamera::ChangeCamera(int index) {
    // Also covers an empty preset list: index 0 from `Inject` and -1 from `ChangeCameraMax` both
    // change nothing.
    if (index < 0 || index >= static_cast<int>(config.presets.size())) {
        return;
    }
    const CameraPreset& preset = config.presets[static_cast<std::size_t>(index)];
    currentCamera = index;
    userDistance = preset.distance;
    userAngle = preset.angle;
    userOffset = glm::vec3(preset.offset, 0.0f);
    userSpeed = preset.speed;
    // A preset with `fov` 0 keeps the camera's present field of view.
    if (Engine::Camera* cam = camera(); cam != nullptr && preset.fov > 0.0f) {
        cam->fieldOfView_set(preset.fov);
    }
    transform().rotation_set(Pitch(userAngle));
}

glm::vec3 PresetCamera::ComputePosition() const {
    const glm::vec3 target = helper_->targetPos() + userOffset;
    // Pitch swings the backward offset upward: angle 30 and distance 10 put the camera 5 above and
    // about 8.66 behind the point. The caller must have made sure that `helper_` is set and has a
    // target.
    return target + Pitch(userAngle) * glm::vec3(0.0f, 0.0f, -userDistance);
}

void PresetCamera::ApplyPosition() {
    if (helper_ && helper_->hasTarget()) {
        transform().position_set(ComputePosition());
    }
}

void PresetCamera::LateUpdate() {
    if (!helper_ || !helper_->hasTarget()) {
        return;
    }
    // Speed 5 at 0.02 s covers a tenth of the remaining way. A long frame of 0.25 s would give
    // 1.25 and overshoot, so the step stops at 1.
    const float step = std::min(1.0f, userSpeed * time().deltaTime());
    transform().position_set(glm::mix(transform().position(), ComputePosition(), step));
}

}  // namespace Main::Game::Details
