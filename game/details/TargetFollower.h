// Where an effect stands: on its owner entity plus an offset, or at a fixed point when it has
// no owner. Start with `CurrentPosition()`; `IsTargetMissing()` tells an owner is gone.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/WeakRef.h"
#include "game/details/GameBehaviour.h"

namespace Main::Game::Details {

class TargetFollower {
public:
    TargetFollower() = default;
    TargetFollower(GameBehaviour* target, const glm::vec3& offset)
        : target_(target), offset_(offset), hadTarget_(target != nullptr) {}

    glm::vec3 CurrentPosition() const {
        const GameBehaviour* target = target_.get();
        return target != nullptr ? target->position() + offset_ : offset_;
    }
    bool IsTargetMissing() const { return hadTarget_ && !target_; }
    bool HadTarget() const { return hadTarget_; }

private:
    Engine::WeakRef<GameBehaviour> target_;
    glm::vec3 offset_{0.0f};
    bool hadTarget_ = false;
};

}  // namespace Main::Game::Details
