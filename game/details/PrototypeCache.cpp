#include "game/details/PrototypeCache.h"

namespace Main::Game::Details {

const Engine::GameObject& PrototypeCache::Of(const Engine::Template& prefab) {
    if (Engine::GameObject* built = built_[&prefab].get()) {
        return *built;
    }
    if (!holder_) {
        Engine::GameObject& holder = scene_.CreateGameObject("Prototypes");
        holder.SetActive(false);  // nothing below it simulates, draws or runs
        holder_ = Engine::WeakRef<Engine::GameObject>(holder);
    }
    Engine::GameObject& built = scene_.Instantiate(prefab, &holder_->transform());
    // Copies start inactive too: placed first, their bodies then enter the world where they stand.
    built.SetActive(false);
    built_[&prefab] = Engine::WeakRef<Engine::GameObject>(built);
    return built;
}

}  // namespace Main::Game::Details
