/*
 * Ties registered behaviours to the groups they belong to. A behaviour's group bits select the
 * slots to visit, so moves and departures reach just those groups. The registry holds plain
 * pointers and does not own the behaviours; each behaviour counts the entries that point at it,
 * and that count must change together with the map. Groups are shared, so one may live on after
 * its slot is emptied.
 */
#include "framework/world/details/WorldService.h"

#include <stdexcept>

#include "framework/world/BaseBehaviour.h"
#include "framework/world/WorldUtil.h"
#include "framework/world/details/ListGroup.h"
#include "framework/world/details/TiledGroup.h"

namespace Quor::World::Details {

namespace {
constexpr const char* kSystemGroups[] = {"$Spatial", "$Synthetic", "$Classes"};
}

WorldService::WorldService() {
    Reset();
}

WorldService::~WorldService() {
    for (const auto& [uid, bhv] : behaviours_) {
        bhv->registrations_ = 0;
        bhv->worldService_ = nullptr;
    }
}

void WorldService::Register(BaseBehaviour* bhv) {
    if (!bhv) {
        throw std::invalid_argument("bhv");
    }
    bhv->worldService_ = this;
    // Each call issues a new id, so a behaviour registered twice has two entries and a count of 2,
    // while `uid()` gives only the latest.
    bhv->uid_set(Guid::NewGuid());
    behaviours_[bhv->uid()] = bhv;
    ++bhv->registrations_;
}

void WorldService::Unregister(const Guid& uid) {
    auto found = behaviours_.find(uid);
    if (found == behaviours_.end()) {
        return;
    }
    LeaveGroups(found->second);
    Erase(found);
}

std::shared_ptr<IListGroup> WorldService::CreateListGroup(const std::string& name) {
    const std::uint32_t slot = FreeSlot();
    if (slot == MAX_GROUPS) {
        return nullptr;
    }
    auto group = std::make_shared<ListGroup>(*this, slot, name);
    groups_[slot] = group;
    return group;
}

std::shared_ptr<ITiledGroup> WorldService::CreateTiledGroup(const std::string& name, const glm::vec3& startPos,
                                                            const glm::vec3& tileSize, const glm::vec3& boardSize) {
    const std::uint32_t slot = FreeSlot();
    if (slot == MAX_GROUPS) {
        return nullptr;
    }
    // The constructor throws on bad sizes before the slot is assigned, so a failed call leaves the
    // slot free.
    auto group = std::make_shared<TiledGroup>(*this, slot, name, startPos, tileSize, boardSize);
    groups_[slot] = group;
    return group;
}

BaseBehaviour* WorldService::Find(const Guid& uid) const {
    auto found = behaviours_.find(uid);
    return found == behaviours_.end() ? nullptr : found->second;
}

void WorldService::Reset() {
    // Scene objects go after the frame, so the registry does not change during this walk.
    for (const auto& [uid, bhv] : behaviours_) {
        WorldUtil::Destroy(bhv);
        // With the count at zero, a later `Forget` leaves the registry alone.
        bhv->registrations_ = 0;
    }
    for (std::shared_ptr<Group> group : groups_) {  // a copy: a list group empties its own slot
        if (group) {
            group->Clear();
        }
    }
    behaviours_.clear();
    // In a new world these take slots 0, 1 and 2. A later reset gives them the lowest free slots,
    // since a cleared tiled group still occupies its own.
    for (const char* name : kSystemGroups) {
        CreateListGroup(name);
    }
}

void WorldService::SendEventToAll(Engine::GameObject* sender, const IEvent& ev) {
    // Walks a copy, so a handler may register or unregister behaviours without invalidating the
    // loop.
    for (BaseBehaviour* bhv : GetBehaviours()) {
        bhv->OnEvent(sender, ev);
    }
}

void WorldService::PositionChanged(BaseBehaviour* bhv, const glm::vec3& position) {
    for (std::uint32_t i = 0; i < MAX_GROUPS; ++i) {
        // Both tests are needed: clearing a tiled group leaves its members' bits set, so a bit can
        // outlast the group in that slot.
        if ((bhv->groups() & (1u << i)) && groups_[i]) {
            groups_[i]->PositionChanged(bhv, position);
        }
    }
}

std::vector<BaseBehaviour*> WorldService::GetBehaviours() const {
    std::vector<BaseBehaviour*> copy;
    copy.reserve(behaviours_.size());
    for (const auto& [uid, bhv] : behaviours_) {
        copy.push_back(bhv);
    }
    return copy;
}

void WorldService::Destroy(const Guid& uid) {
    auto found = behaviours_.find(uid);
    if (found == behaviours_.end()) {
        return;
    }
    BaseBehaviour* bhv = found->second;
    LeaveGroups(bhv);
    WorldUtil::Destroy(bhv);
    Erase(found);
}

std::shared_ptr<Group> WorldService::FindGroup(const std::string& name) const {
    for (const auto& group : groups_) {
        if (group && group->name() == name) {
            return group;
        }
    }
    return nullptr;
}

void WorldService::ReleaseSlot(std::uint32_t index, const Group* group) {
    // An orphaned group cleared later must not evict the group that took its slot since.
    if (index < MAX_GROUPS && groups_[index].get() == group) {
        groups_[index].reset();
    }
}

void WorldService::Forget(BaseBehaviour* bhv) {
    LeaveGroups(bhv);
    // Usually the single entry sits under the current id and no scan is needed. If a behaviour was
    // registered twice and its newer id unregistered, the count is 1 but the entry is under the
    // older id; the lookup then misses, the count stays 1 and the scan below removes it.
    if (bhv->registrations_ == 1) {
        auto found = behaviours_.find(bhv->uid());
        if (found != behaviours_.end() && found->second == bhv) {
            Erase(found);
        }
    }
    if (bhv->registrations_ > 0) {  // registered more than once: the older ids hold it too
        std::erase_if(behaviours_, [bhv](const auto& entry) { return entry.second == bhv; });
        bhv->registrations_ = 0;
    }
}

void WorldService::Erase(Behaviours::iterator entry) {
    // Must precede the erase, which invalidates `entry`.
    --entry->second->registrations_;
    behaviours_.erase(entry);
}

void WorldService::LeaveGroups(BaseBehaviour* bhv) {
    for (std::uint32_t i = 0; i < MAX_GROUPS; ++i) {
        if ((bhv->groups() & (1u << i)) && groups_[i]) {
            groups_[i]->Remove(bhv);
        }
    }
}

std::uint32_t WorldService::FreeSlot() const {
    for (std::uint32_t i = 0; i < MAX_GROUPS; ++i) {
        if (!groups_[i]) {
            // Freed numbers are handed out again, so an old bit may come to match a newer group; a
            // tiled group ignores behaviours it has no node for.
            return i;
        }
    }
    return MAX_GROUPS;
}

}  // namespace Quor::World::Details
