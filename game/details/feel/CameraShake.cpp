#include "game/details/feel/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "game/ReducedMotionOption.h"

namespace Main::Game::Details {

CameraShake::CameraShake(Engine::Runtime& runtime, Engine::WeakRef<Engine::Camera> camera)
    : runtime_(runtime),
      camera_(std::move(camera)),
      apply_(runtime, Engine::FramePhase::AfterLateUpdate, [this] { Apply(); }),
      takeOff_(runtime, Engine::FramePhase::FrameStart, [this] { TakeOff(); }) {}

void CameraShake::Kick(float strength, float seconds) {
    if (ReducedMotionOption::Reduced(runtime_.settings())) {
        return;
    }
    if (left_ > 0.0f && strength_ * (left_ / seconds_) > strength) {
        return;
    }
    strength_ = strength;
    seconds_ = std::max(seconds, 1e-3f);
    left_ = seconds_;
}

void CameraShake::Apply() {
    const float dt = runtime_.time().deltaTime();
    if (left_ <= 0.0f || dt <= 0.0f) {
        return;  // nothing to shake, or the game stands still beneath a pause
    }
    left_ -= dt;
    Engine::Camera* camera = camera_.get();
    if (camera == nullptr) {
        return;
    }
    const float fade = std::max(left_, 0.0f) / seconds_;
    Engine::RandomStream& cosmetic = Engine::Random::cosmetic();
    offset_.x = cosmetic.Range(-1.0f, 1.0f);
    offset_.y = cosmetic.Range(-1.0f, 1.0f);
    offset_.z = cosmetic.Range(-0.3f, 0.3f);
    // The fade is squared, so with half the time left the shake has a quarter of its strength.
    offset_ *= strength_ * fade * fade;
    Engine::Transform& node = camera->transform();
    node.position_set(node.position() + offset_);
    shaken_ = Engine::WeakRef<Engine::GameObject>(camera->gameObject());
}

void CameraShake::TakeOff() {
    if (Engine::GameObject* camera = shaken_.get()) {
        camera->transform().position_set(camera->transform().position() - offset_);
    }
    shaken_.reset();
    // Zeroed so that `offset()` reports a still camera in frames where `Apply` adds nothing.
    offset_ = glm::vec3(0.0f);
}

}  // namespace Main::Game::Details
