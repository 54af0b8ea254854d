// The base of the game's world entities (ball, pads, effects, floating texts): the game world,
// the tick signals and the scene folders, and its entry in the world service from injection
// to destruction. Start by deriving an entity and calling `PlaceUnder` in its `Initialize`.
#pragma once

#include <memory>
#include <string>

#include "engine/di/IInjectable.h"
#include "framework/base/TickControl.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/world/IWorldService.h"
#include "game/details/HierarchyFolders.h"

namespace Main::Game::Details {

class GameWorld;

class GameBehaviour : public Quor::World::BaseBehaviour, public Engine::IInjectable {
public:
    GameBehaviour() = default;
    GameBehaviour(const GameBehaviour& other) : BaseBehaviour(other) {}

    /// Stores the game world, tick signals and folders, then registers with the world service.
    void Inject(Engine::Container& container) override;

    /// The engine tag of the entity's object.
    const std::string& GetTag() const { return gameObject().tag(); }

    GameWorld* gameworld = nullptr;

protected:
    /// Unregisters from the world; subclasses that override it call it too.
    void OnDestroy() override;
    void PlaceUnder(HierarchyFolders::FolderType type);
    /// For pooled entities: an idle one leaves the world service's registry, so a world reset
    /// leaves it alone, and enters it again (under a new id) when it is handed out. Nothing when
    /// it is out already, or in already.
    void LeaveWorld();
    void JoinWorld();

    Quor::Base::TickControl* tickControl = nullptr;

private:
    std::shared_ptr<Quor::Base::TickControl> tickOwner_;
    std::shared_ptr<Quor::World::IWorldService> world_;
    HierarchyFolders* folders_ = nullptr;
    bool inWorld_ = false;
};

}  // namespace Main::Game::Details
