// A named set of behaviours inside a world; membership is also kept as one bit of each member's
// `groups` mask. Start with `Add`, `Remove` and `SelectSingle<T>`; the two kinds are IListGroup
// and ITiledGroup, made by IWorldService::CreateListGroup / CreateTiledGroup.
#pragma once

#include <glm/vec3.hpp>

#include <cstddef>

namespace Quor::World {

class BaseBehaviour;

class IGroup {
public:
    virtual ~IGroup() = default;

    /// Number of members.
    virtual std::size_t count() const = 0;
    /// Makes `bhv` a member; what an existing member or none answers depends on the kind.
    virtual bool Add(BaseBehaviour* bhv) = 0;
    /// Ends `bhv`'s membership; false when it was not a member.
    virtual bool Remove(BaseBehaviour* bhv) = 0;
    /// One member near `pos` (the nearest one for a list group, the first of the cell for a
    /// tiled group), or none.
    virtual BaseBehaviour* SelectSingle(const glm::vec3& pos) const = 0;
    /// The member `SelectSingle(pos)` picks when it is a `T`; none otherwise, even when another
    /// member is a `T`.
    template <class T>
    T* SelectSingle(const glm::vec3& pos) const {
        return dynamic_cast<T*>(SelectSingle(pos));
    }
    /// True when `bhv` exists and its membership bit for this group is set.
    virtual bool CheckMembership(const BaseBehaviour* bhv) const = 0;
};

}  // namespace Quor::World
