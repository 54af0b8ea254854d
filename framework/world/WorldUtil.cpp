#include "framework/world/WorldUtil.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "framework/base/TypeName.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/world/IEvent.h"
#include "framework/world/IListGroup.h"

namespace Quor::World {

void WorldUtil::SendEvent(Engine::GameObject* sender, Engine::GameObject* target, const IEvent& ev) {
    if (target) {
        Dispatch(sender, *target, ev);
    }
}

void WorldUtil::SendEvent(Engine::GameObject* sender, const IListGroup* group, const IEvent& ev) {
    if (!group) {
        return;
    }
    const std::vector<BaseBehaviour*> members(group->begin(), group->end());
    for (BaseBehaviour* member : members) {
        member->OnEvent(sender, ev);
    }
}

void WorldUtil::Destroy(BaseBehaviour* bhv) {
    if (!bhv || !bhv->alive()) {
        return;
    }
    bhv->scene().Destroy(bhv->gameObject());
}

void WorldUtil::Dispatch(Engine::GameObject* sender, Engine::GameObject& target, const IEvent& ev) {
    // Collected first: a handler may add or remove components of the target.
    std::vector<Engine::WeakRef<BaseBehaviour>> receivers;
    for (BaseBehaviour* bhv : target.GetComponents<BaseBehaviour>()) {
        receivers.emplace_back(bhv);
    }
    for (const auto& receiver : receivers) {
        BaseBehaviour* bhv = receiver.get();
        if (!bhv || !bhv->isActiveAndEnabled()) {
            continue;
        }
        try {
            bhv->OnEvent(sender, ev);
        } catch (const std::exception& error) {
            Engine::Log::Error("WorldUtil", "{0}.OnEvent({1}) on {2} failed : {3}",
                               Base::Details::DemangledName(typeid(*bhv)), Base::Details::DemangledName(typeid(ev)),
                               target.name(), error.what());
        }
    }
}

}  // namespace Quor::World
