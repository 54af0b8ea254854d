// Base of every world entity: its id in the world, its group bits, named properties and the event
// handler `OnEvent`. Start with `OnEvent` (override it) and `position_set`; entities register
// themselves with an IWorldService, the base never does.
#pragma once

#include <glm/vec3.hpp>

#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "framework/world/Guid.h"

namespace Engine {
class GameObject;
}

namespace Quor::World {

class IEvent;
class IWorldService;

class BaseBehaviour {
public:
    BaseBehaviour() = default;
    virtual ~BaseBehaviour() = default;
    BaseBehaviour(const BaseBehaviour&) = delete;
    BaseBehaviour& operator=(const BaseBehaviour&) = delete;

    /// Id in the world; all zero until registered.
    const Guid& uid() const { return uid_; }
    void uid_set(const Guid& value) { uid_ = value; }
    /// Bit i is set while the behaviour is a member of the group in slot i.
    std::uint32_t groups() const { return groups_; }
    void groups_set(std::uint32_t value) { groups_ = value; }
    /// The world the behaviour registered with; none before.
    IWorldService* worldService() const { return worldService_; }
    void worldService_set(IWorldService* value) { worldService_ = value; }

    /// World position of the behaviour's scene object.
    glm::vec3 position() const;
    /// Moves the scene object, tells every group the behaviour belongs to, then
    /// `OnTransformChanged()`.
    virtual void position_set(const glm::vec3& position);
    /// Reacts to an event; the base does nothing. Pass events you do not handle to the base.
    virtual void OnEvent(Engine::GameObject* sender, const IEvent& ev);
    /// Notification point after the behaviour was moved; the base does nothing.
    virtual void OnTransformChanged();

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
    virtual void OnGroupAttached(class IGroup* group);
    virtual void OnGroupDetached(class IGroup* group);

private:
    std::unordered_map<std::string, std::any> properties_;
    Guid uid_;
    std::uint32_t groups_ = 0;
    IWorldService* worldService_ = nullptr;
    glm::vec3 position_{0.0f};  // until behaviours live on scene objects
};

}  // namespace Quor::World
