// The world service: registry of live behaviours by id and the 32 group slots, three of them
// taken by the system list groups "$Spatial", "$Synthetic" and "$Classes" after every `Reset`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/world/Guid.h"
#include "framework/world/IWorldService.h"
#include "framework/world/details/Group.h"

namespace Quor::World::Details {

class WorldService final : public IWorldService {
public:
    static constexpr std::uint32_t MAX_GROUPS = 32;
    using Behaviours = std::unordered_map<Guid, BaseBehaviour*, GuidHash>;
    using Groups = std::array<std::shared_ptr<Group>, MAX_GROUPS>;

    /// Empty slots and registry, then `Reset()`, which makes the system groups.
    WorldService();
    /// Registered behaviours that outlive the world stop pointing at it.
    ~WorldService() override;
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

    void Register(BaseBehaviour* bhv) override;
    void Unregister(const Guid& uid) override;
    std::shared_ptr<IListGroup> CreateListGroup(const std::string& name) override;
    std::shared_ptr<ITiledGroup> CreateTiledGroup(const std::string& name, const glm::vec3& startPos,
                                                  const glm::vec3& tileSize, const glm::vec3& boardSize) override;
    BaseBehaviour* Find(const Guid& uid) const override;
    void Reset() override;
    void SendEventToAll(Engine::GameObject* sender, const IEvent& ev) override;
    void PositionChanged(BaseBehaviour* bhv, const glm::vec3& position) override;
    void Forget(BaseBehaviour* bhv) override;

    /// The registry itself, read-only and live (no copy).
    const Behaviours& GetFastBehaviours() const { return behaviours_; }
    /// A new list of the registered behaviours.
    std::vector<BaseBehaviour*> GetBehaviours() const;
    /// Takes the behaviour out of its groups, destroys its scene object if it still exists and
    /// drops it from the registry; nothing for an id that is not registered.
    void Destroy(const Guid& uid);
    /// `Destroy` of every registered behaviour that is a `T` or derived from one.
    template <class T>
    void Destroy() {
        std::vector<Guid> doomed;
        for (const auto& [uid, bhv] : behaviours_) {
            if (dynamic_cast<T*>(bhv)) {
                doomed.push_back(uid);
            }
        }
        for (const Guid& uid : doomed) {
            Destroy(uid);
        }
    }
    /// The group in the lowest slot whose name equals `name` exactly, or none.
    std::shared_ptr<Group> FindGroup(const std::string& name) const;
    /// The group slots; a group's slot number is its index and its membership bit.
    const Groups& groups() const { return groups_; }

    /// Empties slot `index` if it still holds `group` (a list group leaving the world).
    void ReleaseSlot(std::uint32_t index, const Group* group);

private:
    /// Removes `bhv` from every group whose bit it has, from bit 0 upward.
    void LeaveGroups(BaseBehaviour* bhv);
    /// Erases one registry entry, keeping its behaviour's count of entries.
    void Erase(Behaviours::iterator entry);
    /// The lowest empty slot, or MAX_GROUPS when all are taken.
    std::uint32_t FreeSlot() const;

    Groups groups_;
    Behaviours behaviours_;
};

}  // namespace Quor::World::Details
