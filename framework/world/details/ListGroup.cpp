/*
 * Keeps each membership in two places, the map entry under the behaviour's uid and this group's
 * bit in its mask, which Add and Remove change together. Questions about membership read the bit,
 * while walks and searches read the map. Clear goes through Remove for each member, then hands the
 * slot back to the world.
 */
#include "framework/world/details/ListGroup.h"

#include <glm/geometric.hpp>

#include <limits>

#include "framework/world/BaseBehaviour.h"
#include "framework/world/details/WorldService.h"

namespace Quor::World::Details {

ListGroup::ListGroup(WorldService& world, std::uint32_t index, std::string name)
    : Group(world, index, std::move(name)) {}

bool ListGroup::Add(BaseBehaviour* bhv) {
    if (!bhv) {
        return false;
    }
    if (!Contain(bhv)) {
        hbvs_[bhv->uid()] = bhv;
    }
    bhv->groups_set(bhv->groups() | bit());
    return true;
}

bool ListGroup::Contain(const BaseBehaviour* bhv) const {
    return CheckMembership(bhv);
}

bool ListGroup::Remove(BaseBehaviour* bhv) {
    if (!Contain(bhv)) {
        return false;
    }
    bhv->groups_set(bhv->groups() & ~bit());
    // Add stored the entry under this uid, so the erase relies on it being unchanged since.
    hbvs_.erase(bhv->uid());
    return true;
}

void ListGroup::Clear() {
    // Remove erases from the map, which would invalidate the iterator of a loop running over it
    // directly.
    std::vector<BaseBehaviour*> formerMembers;
    formerMembers.reserve(hbvs_.size());
    for (const auto& [uid, bhv] : hbvs_) {
        formerMembers.push_back(bhv);
    }
    for (BaseBehaviour* bhv : formerMembers) {
        Remove(bhv);
    }
    // Last statement: the world may hold the only reference to this group.
    worldService().ReleaseSlot(index(), this);
}

void ListGroup::PositionChanged(BaseBehaviour*, const glm::vec3&) {}

BaseBehaviour* ListGroup::SelectSingle(const glm::vec3& pos) const {
    float best = std::numeric_limits<float>::max();
    BaseBehaviour* nearest = nullptr;
    for (const auto& [uid, bhv] : hbvs_) {
        const glm::vec3 offset = bhv->position() - pos;
        // Squared distance orders members as the true one does, without a root: offset (3, 4, 0)
        // gives 25.
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            nearest = bhv;
        }
    }
    return nearest;
}

void ListGroup::Select(std::vector<glm::vec3>& points, std::vector<BaseBehaviour*>& bhvs) const {
    points.clear();
    bhvs.clear();
    points.reserve(hbvs_.size());
    bhvs.reserve(hbvs_.size());
    for (const auto& [uid, bhv] : hbvs_) {
        bhvs.push_back(bhv);
        points.push_back(bhv->position());
    }
}

}  // namespace Quor::World::Details
