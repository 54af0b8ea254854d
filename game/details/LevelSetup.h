// Builds a level on every entry into `Waiting`: clears the world, rebuilds the tower, refreshes
// the HUD, creates the ball and places the camera. Start with `Do()`.
#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "framework/world/IWorldService.h"
#include "game/details/Ball.h"
#include "game/details/GameConfig.h"
#include "game/details/Panels.h"

namespace Main::Game::Details {

class GameWorld;

class LevelSetup final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    void Do();

private:
    GameWorld* world_ = nullptr;
    std::shared_ptr<Quor::World::IWorldService> worldService_;
    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<Panels> panels_;
    std::shared_ptr<Ball::Factory> balls_;
};

}  // namespace Main::Game::Details
