// World services as operations on a scene object or node: its behaviour, id, world and
// properties, events sent from it, and moves that notify its behaviour.
// Start with `behaviour(go)` and `SendEvent(go, target, ev)`.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"
#include "framework/base/XForm.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/world/Guid.h"
#include "framework/world/WorldUtil.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Quor::World {

class IEvent;
class IWorldService;

class BhvEngineEx {
public:
    /// The first BaseBehaviour component of the object, or none.
    static BaseBehaviour* behaviour(const Engine::GameObject& this_);
    /// `uid` of that behaviour; std::logic_error naming the object when it carries none.
    static Guid GetUid(const Engine::GameObject& this_);
    /// `worldService` of that behaviour; none without one.
    static IWorldService* worldService(const Engine::GameObject& this_);
    /// `SetProperty` on that behaviour; nothing without one.
    static void SetProperty(const Engine::GameObject& this_, const std::string& name, std::any value);
    /// `GetProperty` of that behaviour; `defaultValue` without one.
    template <class T>
    static T GetProperty(const Engine::GameObject& this_, const std::string& name, T defaultValue) {
        const BaseBehaviour* bhv = behaviour(this_);
        return bhv ? bhv->GetProperty<T>(name, std::move(defaultValue)) : defaultValue;
    }

    /// Engine dispatch to the behaviours of `target`, sent from `this_`.
    static void SendEvent(Engine::GameObject& this_, Engine::GameObject* target, const IEvent& ev);
    /// `target->OnEvent(this_, ev)` directly; nothing for none.
    static void SendEvent(Engine::GameObject& this_, BaseBehaviour* target, const IEvent& ev);
    /// `WorldUtil::SendEvent(this_, targets, ev)`.
    template <class T>
    static void SendEvent(Engine::GameObject& this_, const std::vector<T*>* targets, const IEvent& ev) {
        WorldUtil::SendEvent<T>(&this_, targets, ev);
    }

    /// True when the behaviour exists and has not been destroyed with its object. A pointer kept
    /// past the frame it was taken in may dangle: keep a WeakRef and use the form below.
    static bool IsValid(const BaseBehaviour* bhv);
    template <class T>
    static bool IsValid(const Engine::WeakRef<T>& bhv) {
        return IsValid(static_cast<const BaseBehaviour*>(bhv.get()));
    }

    /// Sets the node's world position, then `OnTransformChanged()` of its behaviour; the groups
    /// are not told. std::logic_error (and no move) when the node carries no behaviour.
    static void position_set(Engine::Transform& node, const glm::vec3& position);
    /// Sets the node's world position and rotation in one step, then `OnTransformChanged()`.
    static void form_set(Engine::Transform& node, const Base::XForm& xf);
};

}  // namespace Quor::World
