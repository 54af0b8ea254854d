// Common base of the two group kinds: the owning world, the slot index and the name, plus what
// the world asks of every group (`Clear`, `Remove`, `PositionChanged`).
#pragma once

#include <cstdint>
#include <string>

#include "framework/world/IGroup.h"

namespace Quor::World::Details {

class WorldService;

class Group : public virtual IGroup {
public:
    /// The world that owns the group.
    WorldService& worldService() const { return worldService_; }
    /// Slot in the world, 0 to 31.
    std::uint32_t index() const { return index_; }
    const std::string& name() const { return name_; }
    /// The bit of a member's `groups` mask that marks membership of this group.
    std::uint32_t bit() const { return 1u << (index_ % 32u); }

    bool CheckMembership(const BaseBehaviour* bhv) const override;
    /// Empties the group; what happens to its slot and the members' bits depends on the kind.
    virtual void Clear() = 0;
    /// Tells the group that a member moved to `pos`.
    virtual void PositionChanged(BaseBehaviour* bhv, const glm::vec3& pos) = 0;

protected:
    Group(WorldService& world, std::uint32_t index, std::string name);

private:
    WorldService& worldService_;
    std::uint32_t index_;
    std::string name_;
};

}  // namespace Quor::World::Details
