// The gameplay rules: single-instance objects of the game scene, each with one operation `Do`,
// called by the ball when it resolves a frame's outcome or by the game world's frame.
//
// Index
//   [SECTION] BallBounceOnPad   feedback and fever drain of a bounce
//   [SECTION] BreakingPad       scoring a passed pad, fever gain, instant fever, the explosion
//   [SECTION] LevelClear        saving, success, the banner, the next level after a second
//   [SECTION] LevelFailed       death effect, saving, failure, the result screen after a delay
//   [SECTION] LevelStart        the first touch starts play
//   [SECTION] RotatingPoll      the drag turns the tower
//   [SECTION] TweaksHandler     developer keys J, I, F, C and the invincibility switch
#pragma once

#include <glm/vec3.hpp>

#include <memory>

#include "app/domain/IProfileRepository.h"
#include "engine/di/IInjectable.h"
#include "engine/render/Camera.h"
#include "framework/analytics/IAnalyticService.h"
#include "framework/audio/IAudioService.h"
#include "framework/platform/IHandHeld.h"
#include "framework/task/ICoroutineService.h"
#include "framework/task/ITaskService.h"
#include "game/details/GameConfig.h"
#include "game/details/Panels.h"
#include "game/details/ParticleB.h"
#include "game/details/TextB.h"

namespace Main::Game::Details {

class Ball;
class GameWorld;
class HelixPad;
class HelixPoll;

// [SECTION] BallBounceOnPad
class BallBounceOnPad final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    /// `pad` may be none (a solid object that is no pad): then only the feedback is given.
    void Do(Ball& ball, HelixPad* pad);

private:
    GameWorld* world_ = nullptr;
    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<Quor::AInput::IHandHeld> handHeld_;
    std::shared_ptr<ParticleB::Factory> particles_;
};

// [SECTION] BreakingPad
class BreakingPad final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    /// Scores and explodes `pad`; a pad that is gone already only scores.
    void Do(HelixPad* pad);

private:
    GameWorld* world_ = nullptr;
    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<Panels> panels_;
    std::shared_ptr<TextB::Factory> texts_;
    std::shared_ptr<Quor::Audio::IAudioService> audio_;
};

/// Raises the stored best level and best score to `level` and `score`, saving once when either rose.
void SaveProgress(Domain::IProfileRepository& profiles, int level, int score);

// [SECTION] LevelClear
class LevelClear final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    /// Starts the clear routine: its first step (saving, success, banner) runs at once.
    void Do(int levelAmount);

private:
    GameWorld* world_ = nullptr;
    std::shared_ptr<Quor::Task::ICoroutineService> routines_;
    std::shared_ptr<Domain::IProfileRepository> profiles_;
    std::shared_ptr<Quor::Analytic::IAnalyticService> analytics_;
    std::shared_ptr<Panels> panels_;
};

// [SECTION] LevelFailed
class LevelFailed final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    void Do(Ball& ball);

private:
    GameWorld* world_ = nullptr;
    std::shared_ptr<const GameConfig> config_;
    std::shared_ptr<ParticleB::Factory> particles_;
    std::shared_ptr<Quor::Analytic::IAnalyticService> analytics_;
    std::shared_ptr<Domain::IProfileRepository> profiles_;
    std::shared_ptr<Quor::Task::ITaskService> tasks_;
    std::shared_ptr<Panels> panels_;
};

// [SECTION] LevelStart
class LevelStart final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    void Do();

private:
    GameWorld* world_ = nullptr;
    std::shared_ptr<Quor::Analytic::IAnalyticService> analytics_;
};

// [SECTION] RotatingPoll
class RotatingPoll final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    /// While a drag lasts, the tower's turn is the turn at its start plus the horizontal way
    /// dragged (viewport widths) times `rotateSpeed`; dragging right turns toward smaller angles.
    void Do(HelixPoll& poll, float dt);

    /// The turn of a node about the vertical, degrees, read without Euler-angle ambiguity.
    static float YawOf(const Engine::Transform& node);

    bool rotating = false;
    glm::vec3 startPosition{0.0f};
    glm::vec3 startAngles{0.0f};

private:
    const Engine::Camera* camera();

    GameWorld* world_ = nullptr;
    std::shared_ptr<const GameConfig> config_;
    Engine::WeakRef<Engine::Camera> camera_;
};

// [SECTION] TweaksHandler
class TweaksHandler final : public Engine::IInjectable {
public:
    void Inject(Engine::Container& container) override;
    void Do(GameWorld& gameworld);
    /// While on, a death piece counts as a safe one: key I and the developer panel's switch.
    static void SetInvincible(GameWorld& gameworld, bool on);

private:
    std::shared_ptr<LevelClear> levelClear_;
    std::shared_ptr<const GameConfig> config_;
};

}  // namespace Main::Game::Details
