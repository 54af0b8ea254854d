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
    JoinWorld();
}

void GameBehaviour::OnDestroy() { LeaveWorld(); }

void GameBehaviour::JoinWorld() {
    if (world_ && !inWorld_) {
        world_->Register(this);
        inWorld_ = true;
    }
}

void GameBehaviour::LeaveWorld() {
    if (world_ && inWorld_) {
        world_->Unregister(uid());
        inWorld_ = false;
    }
}

void GameBehaviour::PlaceUnder(HierarchyFolders::FolderType type) { folders_->PlaceUnder(transform(), type); }

}  // namespace Main::Game::Details
