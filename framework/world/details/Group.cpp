/*
 * Decides membership for both group kinds from the behaviour's own mask.
 */
#include "framework/world/details/Group.h"

#include "framework/world/BaseBehaviour.h"

namespace Quor::World::Details {

Group::Group(WorldService& world, std::uint32_t index, std::string name)
    : worldService_(world), index_(index), name_(std::move(name)) {}

bool Group::CheckMembership(const BaseBehaviour* bhv) const {
    // With index 5 the bit is 32, so a mask of 33 counts as a member.
    return bhv && (bhv->groups() & bit()) != 0;
}

}  // namespace Quor::World::Details
