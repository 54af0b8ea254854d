// Events to scene objects, lists, groups and areas, and destruction of behaviours.
// Start with `SendEvent` and `Destroy`. The scene-object and area forms go through `Dispatch`:
// every active and enabled BaseBehaviour of the object, in component order; a handler that
// throws is logged and the others still get the event. The list, group and sequence forms call
// `OnEvent` directly and let an error propagate.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "framework/utils/Bounds.h"
#include "framework/world/BaseBehaviour.h"

namespace Quor::World {

class IEvent;
class IListGroup;

class WorldUtil {
public:
    /// Dispatch to the behaviours of `target`; nothing for none.
    static void SendEvent(Engine::GameObject* sender, Engine::GameObject* target, const IEvent& ev);
    /// `OnEvent` on each member of the group, in the group's order (over a copy of the members,
    /// so a handler may change the group); nothing for none.
    static void SendEvent(Engine::GameObject* sender, const IListGroup* group, const IEvent& ev);
    /// `OnEvent` on each of `targets`, in order; nothing when `targets` is none.
    template <class T>
    static void SendEvent(Engine::GameObject* sender, const std::vector<T*>* targets, const IEvent& ev) {
        if (!targets) {
            return;
        }
        for (T* target : *targets) {
            if (target) {
                static_cast<BaseBehaviour*>(target)->OnEvent(sender, ev);  // T is a BaseBehaviour
            }
        }
    }
    /// Dispatch to the object of every 2D collider overlapping the circle (the 2D physics' default
    /// query filter), once per collider.
    static void SendEvent(Engine::GameObject* sender, const glm::vec2& point, float radius, const IEvent& ev);
    /// The box form with an axis-aligned box centred on `point`, edges 2 × `radius` long.
    static void SendEvent(Engine::GameObject* sender, const glm::vec3& point, float radius, const IEvent& ev);
    /// Dispatch to the object of every 3D collider overlapping the (unrotated) box, triggers
    /// included, on any layer, once per collider.
    static void SendEvent(Engine::GameObject* sender, const Utils::Bounds& bounds, const IEvent& ev);
    /// Destroys the behaviour's whole scene object after the current frame's updates; nothing
    /// when `bhv` is none or already destroyed.
    static void Destroy(BaseBehaviour* bhv);

    /// The engine dispatch: `OnEvent(sender, ev)` on every active and enabled BaseBehaviour of
    /// `target` in component order; a handler's error is logged and the walk goes on.
    static void Dispatch(Engine::GameObject* sender, Engine::GameObject& target, const IEvent& ev);

private:
    template <class Colliders>
    static void DispatchToOwners(Engine::GameObject* sender, const Colliders& colliders, const IEvent& ev);
};

}  // namespace Quor::World
