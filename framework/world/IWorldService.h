// The entity world: a registry of live behaviours under random ids, up to 32 groups, events to
// all, and `Reset` to wipe it before a level is rebuilt. Start with `Register` / `Find`;
// `Details::WorldService` (built by `WorldServiceCreator::Create()`) is the implementation.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>

#include "framework/world/Guid.h"

namespace Engine {
class GameObject;
}

namespace Quor::World {

class BaseBehaviour;
class IEvent;
class IListGroup;
class ITiledGroup;

class IWorldService {
public:
    virtual ~IWorldService() = default;

    /// Gives `bhv` a new id and enters it in the registry. Registering it again gives it a second
    /// entry under a new id; the old one stays until the next reset.
    virtual void Register(BaseBehaviour* bhv) = 0;
    /// Takes the behaviour with that id out of its groups and the registry; its scene object is
    /// left alone. Nothing for an id that is not registered.
    virtual void Unregister(const Guid& uid) = 0;
    /// A new list group in the lowest free slot; none when all slots are taken.
    virtual std::shared_ptr<IListGroup> CreateListGroup(const std::string& name) = 0;
    /// A new tiled group in the lowest free slot; none when all slots are taken.
    /// Throws std::invalid_argument for a non-positive cell size or a negative board size.
    virtual std::shared_ptr<ITiledGroup> CreateTiledGroup(const std::string& name, const glm::vec3& startPos,
                                                          const glm::vec3& tileSize, const glm::vec3& boardSize) = 0;
    /// The registered behaviour with that id, or none.
    virtual BaseBehaviour* Find(const Guid& uid) const = 0;
    /// Destroys every registered behaviour's scene object, clears every group (list groups leave
    /// the world, tiled groups stay empty), empties the registry and makes the system groups again.
    virtual void Reset() = 0;
    /// `OnEvent(sender, ev)` on every registered behaviour, active or not, walking a copy of the
    /// registry; an error from a handler propagates and ends the walk.
    virtual void SendEventToAll(Engine::GameObject* sender, const IEvent& ev) = 0;
    /// Tells every group `bhv` belongs to (by its `groups` bits, lowest first) that it moved.
    virtual void PositionChanged(BaseBehaviour* bhv, const glm::vec3& position) = 0;
    /// Drops every registry entry and group membership of `bhv`; a behaviour calls it when its
    /// component goes away, so that nothing in the world points at it afterwards.
    virtual void Forget(BaseBehaviour* bhv) = 0;
};

}  // namespace Quor::World
