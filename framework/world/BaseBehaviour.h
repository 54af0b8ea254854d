// Base of every world entity: a scripted engine component with its id in the world, its group
// bits, named properties and the event handler `OnEvent`. Start with `OnEvent` (override it) and
// `position_set`; entities register themselves with an IWorldService, the base never does.
#pragma once

#include <glm/vec3.hpp>

#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "framework/utils/Bounds.h"
#include "framework/world/Guid.h"

namespace Quor::World {

class IEvent;
class IGroup;
class IWorldService;

namespace Details {
class WorldService;
}

class BaseBehaviour : public Engine::Behaviour {
public:
    BaseBehaviour() = default;
    /// A copy (an instantiated template) starts unregistered, in no group, with no properties.
    BaseBehaviour(const BaseBehaviour& other);
    ~BaseBehaviour() override = default;

    /// Id in the world; all zero until registered.
    const Guid& uid() const { return uid_; }
    void uid_set(const Guid& value) { uid_ = value; }
    /// Bit i is set while the behaviour is a member of the group in slot i.
    std::uint32_t groups() const { return groups_; }
    void groups_set(std::uint32_t value) { groups_ = value; }
    /// The world the behaviour registered with; none before.
    IWorldService* worldService() const { return worldService_; }

    /// World position of the behaviour's scene object.
    glm::vec3 position() const;
    /// Moves the scene object, tells every group the behaviour belongs to (lowest slot first),
    /// then `OnTransformChanged()`.
    virtual void position_set(const glm::vec3& position);
    /// Reacts to an event; the base does nothing. Pass events you do not handle to the base.
    virtual void OnEvent(Engine::GameObject* sender, const IEvent& ev);
    /// Notification point after the behaviour was moved; the base does nothing.
    virtual void OnTransformChanged();
    /// Destroys this behaviour's scene object after the frame (`WorldUtil::Destroy(this)`).
    virtual void DestroySelf();
    /// Destroys the scene object of the behaviour with that id in this behaviour's world, if any.
    virtual void Destroy(const Guid& uid);
    /// An axis-aligned box centred on `position()` with zero size.
    virtual Utils::Bounds GetBounds() const;

    /// `properties[name] = value`, adding or replacing.
    void SetProperty(const std::string& name, std::any value);
    /// The stored value when `name` is present and holds a `T`; otherwise `defaultValue`.
    template <class T>
    T GetProperty(const std::string& name, T defaultValue) const {
        auto found = properties_.find(name);
        if (found == properties_.end()) {
            return defaultValue;
        }
        const T* value = std::any_cast<T>(&found->second);
        return value ? *value : defaultValue;
    }
    const std::unordered_map<std::string, std::any>& properties() const { return properties_; }

    /// Notification points for subclasses; the framework itself never calls them.
    virtual void OnGroupAttached(IGroup* group);
    virtual void OnGroupDetached(IGroup* group);

protected:
    /// When the component goes, its world forgets every entry and membership it still has, so
    /// no registry or group is left holding a pointer to freed memory.
    void OnDetaching() override;

private:
    friend class Details::WorldService;

    std::unordered_map<std::string, std::any> properties_;
    Guid uid_;
    std::uint32_t groups_ = 0;
    IWorldService* worldService_ = nullptr;
    int registrations_ = 0;  // registry entries naming this behaviour; kept by the world
};

}  // namespace Quor::World
