#include "framework/world/BaseBehaviour.h"

#include "framework/world/IWorldService.h"

namespace Quor::World {

glm::vec3 BaseBehaviour::position() const {
    return position_;
}

void BaseBehaviour::position_set(const glm::vec3& position) {
    position_ = position;
    if (worldService_) {
        worldService_->PositionChanged(this, position);
    }
    OnTransformChanged();
}

void BaseBehaviour::OnEvent(Engine::GameObject*, const IEvent&) {}

void BaseBehaviour::OnTransformChanged() {}

void BaseBehaviour::SetProperty(const std::string& name, std::any value) {
    properties_[name] = std::move(value);
}

void BaseBehaviour::OnGroupAttached(IGroup*) {}

void BaseBehaviour::OnGroupDetached(IGroup*) {}

}  // namespace Quor::World
