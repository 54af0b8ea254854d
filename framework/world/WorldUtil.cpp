/*
 * Delivers events to behaviours by two routes. Single objects and areas go through Dispatch, which
 * skips inactive receivers and contains handler errors; areas first turn a physics query into a
 * list of collider owners. A group is walked directly, without an active check or a catch. Both
 * routes take a snapshot of their receivers before the first handler runs, since handlers may
 * change what is being walked.
 */
#include "framework/world/WorldUtil.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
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
    // Adding to or removing from the group could invalidate its map iterators mid-walk. Because
    // the copy is fixed, a member that an earlier handler removes from the group still gets the
    // event.
    const std::vector<BaseBehaviour*> members(group->begin(), group->end());
    for (BaseBehaviour* member : members) {
        member->OnEvent(sender, ev);
    }
}

template <class Colliders>
void WorldUtil::DispatchToOwners(Engine::GameObject* sender, const Colliders& colliders, const IEvent& ev) {
    // Owners are held weakly: a handler may destroy an object at once before its turn.
    std::vector<Engine::WeakRef<Engine::GameObject>> owners;
    owners.reserve(colliders.size());
    for (const auto* collider : colliders) {
        owners.emplace_back(collider->gameObject());
    }
    // Owners are not deduplicated: an object with two colliders in the area is listed twice, so
    // its behaviours get the event twice.
    for (const auto& owner : owners) {
        if (Engine::GameObject* target = owner.get()) {
            Dispatch(sender, *target, ev);
        }
    }
}

void WorldUtil::SendEvent(Engine::GameObject* sender, const glm::vec2& point, float radius, const IEvent& ev) {
    DispatchToOwners(sender, Engine::Physics2D::OverlapCircleAll(point, radius), ev);
}

void WorldUtil::SendEvent(Engine::GameObject* sender, const glm::vec3& point, float radius, const IEvent& ev) {
    // For point (1, 2, 3) and radius 2 the box runs from (-1, 0, 1) to (3, 4, 5). Its corners lie
    // about 3.46 from the point, so this reaches further than a sphere of that radius would.
    const glm::vec3 half(radius);
    SendEvent(sender, Utils::Bounds{point - half, point + half}, ev);
}

void WorldUtil::SendEvent(Engine::GameObject* sender, const Utils::Bounds& bounds, const IEvent& ev) {
    const auto colliders = Engine::Physics::OverlapBox(bounds.center(), bounds.size() * 0.5f,
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Engine::kAllLayers,
                                                       Engine::QueryTriggers::Collide);
    DispatchToOwners(sender, colliders, ev);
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
        // Tested at the receiver's own turn, so a behaviour that an earlier handler destroyed or
        // disabled is skipped.
        if (!bhv || !bhv->isActiveAndEnabled()) {
            continue;
        }
        // The try sits inside the loop so that a throw costs only this receiver its handling.
        try {
            bhv->OnEvent(sender, ev);
        } catch (const std::exception& error) {
            Engine::Log::Error("WorldUtil", "{0}.OnEvent({1}) on {2} failed : {3}",
                               Base::Details::DemangledName(typeid(*bhv)), Base::Details::DemangledName(typeid(ev)),
                               target.name(), error.what());
        } catch (...) {
            // Catches thrown values not derived from std::exception, which carry no message to
            // log.
            Engine::Log::Error("WorldUtil", "{0}.OnEvent({1}) on {2} failed : unknown error",
                               Base::Details::DemangledName(typeid(*bhv)), Base::Details::DemangledName(typeid(ev)),
                               target.name());
        }
    }
}

}  // namespace Quor::World
