/*
 * Lets callers work from a scene object or node instead of its behaviour, which is looked up again
 * when needed. Reading the world or setting a property tolerates an object without a behaviour,
 * while reading the id or moving a node throws through RequireBehaviour. Moves change the node
 * itself and then call the behaviour's hook.
 */
#include "framework/world/BhvEngineEx.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quor::World {

namespace {

BaseBehaviour& RequireBehaviour(const Engine::GameObject& object, const char* operation) {
    BaseBehaviour* bhv = BhvEngineEx::behaviour(object);
    if (!bhv) {
        throw std::logic_error(fmt::format("{0}: {1} carries no BaseBehaviour", operation, object.name()));
    }
    return *bhv;
}

}  // namespace

BaseBehaviour* BhvEngineEx::behaviour(const Engine::GameObject& this_) {
    return this_.GetComponent<BaseBehaviour>();
}

Guid BhvEngineEx::GetUid(const Engine::GameObject& this_) {
    return RequireBehaviour(this_, "GetUid").uid();
}

IWorldService* BhvEngineEx::worldService(const Engine::GameObject& this_) {
    const BaseBehaviour* bhv = behaviour(this_);
    return bhv ? bhv->worldService() : nullptr;
}

void BhvEngineEx::SetProperty(const Engine::GameObject& this_, const std::string& name, std::any value) {
    if (BaseBehaviour* bhv = behaviour(this_)) {
        bhv->SetProperty(name, std::move(value));
    }
}

void BhvEngineEx::SendEvent(Engine::GameObject& this_, Engine::GameObject* target, const IEvent& ev) {
    WorldUtil::SendEvent(&this_, target, ev);
}

void BhvEngineEx::SendEvent(Engine::GameObject& this_, BaseBehaviour* target, const IEvent& ev) {
    // The call goes straight to this one behaviour, not to others on the same object.
    if (target) {
        target->OnEvent(&this_, ev);
    }
}

bool BhvEngineEx::IsValid(const BaseBehaviour* bhv) {
    return bhv && bhv->alive();
}

void BhvEngineEx::position_set(Engine::Transform& node, const glm::vec3& position) {
    BaseBehaviour& bhv = RequireBehaviour(node.gameObject(), "position_set");
    // This moves the node directly, not through BaseBehaviour::position_set, so a subclass
    // override of that method does not run.
    node.position_set(position);
    bhv.OnTransformChanged();
}

void BhvEngineEx::form_set(Engine::Transform& node, const Base::XForm& xf) {
    BaseBehaviour& bhv = RequireBehaviour(node.gameObject(), "form_set");
    // Both values change before the hook, so it does not see the new position with the old
    // rotation.
    node.SetPositionAndRotation(xf.position, xf.rotation);
    bhv.OnTransformChanged();
}

}  // namespace Quor::World
