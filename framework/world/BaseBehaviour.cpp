/*
 * Supplies the default behaviour of a world entity. A move reaches the scene object first, then
 * the world, then the subclass hook, and detaching withdraws the entity from its world. Steps that
 * need a world are skipped while the pointer is null.
 */
#include "framework/world/BaseBehaviour.h"

#include "framework/world/IWorldService.h"
#include "framework/world/WorldUtil.h"

namespace Quor::World {

// Only the engine base is copied; the members take their initial values, so a copy does not claim
// registrations that name the original.
BaseBehaviour::BaseBehaviour(const BaseBehaviour& other) : Engine::Behaviour(other) {}

glm::vec3 BaseBehaviour::position() const {
    return transform().position();
}

void BaseBehaviour::position_set(const glm::vec3& position) {
    transform().position_set(position);
    if (worldService_) {
        worldService_->PositionChanged(this, position);
    }
    OnTransformChanged();
}

void BaseBehaviour::OnEvent(Engine::GameObject*, const IEvent&) {}

void BaseBehaviour::OnTransformChanged() {}

void BaseBehaviour::DestroySelf() {
    WorldUtil::Destroy(this);
}

void BaseBehaviour::Destroy(const Guid& uid) {
    if (worldService_) {
        if (BaseBehaviour* target = worldService_->Find(uid)) {
            WorldUtil::Destroy(target);
        }
    }
}

Utils::Bounds BaseBehaviour::GetBounds() const {
    const glm::vec3 centre = position();
    return Utils::Bounds{centre, centre};
}

void BaseBehaviour::SetProperty(const std::string& name, std::any value) {
    // GetProperty matches the exact stored type: an int 3 read as float gives the default.
    properties_[name] = std::move(value);
}

void BaseBehaviour::OnGroupAttached(IGroup*) {}

void BaseBehaviour::OnGroupDetached(IGroup*) {}

void BaseBehaviour::OnDetaching() {
    // Group bits can be set without a registry entry, so either one alone calls for Forget.
    if (worldService_ && (registrations_ > 0 || groups_ != 0)) {
        worldService_->Forget(this);
    }
    Engine::Behaviour::OnDetaching();
}

}  // namespace Quor::World
