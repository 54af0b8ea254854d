#include "game/details/KeyTurning.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "game/details/GameConfig.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPoll.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

void KeyTurning::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    levelStart_ = container.Resolve<LevelStart>();
    rotatingPoll_ = container.Resolve<RotatingPoll>();
    config_ = container.Resolve<GameConfig>();
}

float KeyTurning::Direction(const Engine::Input& input) {
    using Engine::KeyCode;
    float direction = 0.0f;
    if (input.GetKey(KeyCode::RightArrow) || input.GetKey(KeyCode::D) || input.GetKey(KeyCode::PadRight) ||
        input.controllerShoulder(true)) {
        direction += 1.0f;
    }
    if (input.GetKey(KeyCode::LeftArrow) || input.GetKey(KeyCode::A) || input.GetKey(KeyCode::PadLeft) ||
        input.controllerShoulder(false)) {
        direction -= 1.0f;
    }
    const float stick = input.controllerStick().x;
    if (std::abs(stick) > kStickDeadZone) {
        direction += stick;
    }
    return std::clamp(direction, -1.0f, 1.0f);
}

void KeyTurning::Update() {
    if (!Engine::Input::HasCurrent() || !world_->isActiveAndEnabled()) {
        return;
    }
    const float direction = Direction(Engine::Input::Current());
    if (direction == 0.0f || !world_->inputEnable() || rotatingPoll_->rotating) {
        return;
    }
    if (world_->state() == GameWorld::State::Waiting) {
        levelStart_->Do();
        return;
    }
    Engine::Transform* holder = world_->helixPoll() ? world_->helixPoll()->holder() : nullptr;
    if (!world_->isGamePlaying() || holder == nullptr) {
        return;
    }
    // As the drag does: turning right lowers the angle.
    const float yaw = RotatingPoll::YawOf(*holder) -
                      direction * kWidthsPerSecond * config_->rotateSpeed * time().deltaTime();
    holder->localRotation_set(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Main::Game::Details
