/*
 * Connects an entity to its services on injection, registering it last, once the other fields are
 * set, and removes it by uid on destruction.
 */
#include "game/details/GameBehaviour.h"

#include "engine/di/Container.h"
#include "game/details/GameWorld.h"

namespace Main::Game::Details {

void GameBehaviour::Inject(Engine::Container& container) {
    gameworld = container.Resolve<GameWorld>().get();
    world_ = container.Resolve<Quor::World::IWorldService>();
    tickOwner_ = container.Resolve<Quor::Base::TickControl>();
    tickControl = tickOwner_.get();
    folders_ = container.Resolve<HierarchyFolders>().get();
    world_->Register(this);
}

void GameBehaviour::OnDestroy() {
    // Null when the entity was never injected, and then there is no entry to remove.
    if (world_) {
        world_->Unregister(uid());
    }
}

void GameBehaviour::PlaceUnder(HierarchyFolders::FolderType type) { folders_->PlaceUnder(transform(), type); }

}  // namespace Main::Game::Details
