// The list kind of group: members by id, walked in no particular order; `SelectSingle` walks
// them all for the nearest. Clearing it gives its slot back to the world.
#pragma once

#include "framework/world/IListGroup.h"
#include "framework/world/details/Group.h"

namespace Quor::World::Details {

class ListGroup final : public Group, public IListGroup {
public:
    ListGroup(WorldService& world, std::uint32_t index, std::string name);

    std::size_t count() const override { return hbvs_.size(); }
    /// False for none; otherwise makes `bhv` a member (once) and answers true.
    bool Add(BaseBehaviour* bhv) override;
    /// True when `bhv` exists and its bit is set: membership is decided by the bit alone.
    bool Contain(const BaseBehaviour* bhv) const;
    bool Remove(BaseBehaviour* bhv) override;
    /// Removes every member, then leaves the world: its slot is free for a new group.
    void Clear() override;
    void PositionChanged(BaseBehaviour* bhv, const glm::vec3& pos) override;
    using IGroup::SelectSingle;
    /// The member nearest to `pos`; of members at equal distance, the first walked.
    BaseBehaviour* SelectSingle(const glm::vec3& pos) const override;
    void Select(std::vector<glm::vec3>& points, std::vector<BaseBehaviour*>& bhvs) const override;

protected:
    const Members& members() const override { return hbvs_; }

private:
    Members hbvs_;
};

}  // namespace Quor::World::Details
