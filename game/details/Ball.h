// The player's ball: a body under gravity that only notes its contacts during the physics
// steps, then once per frame decides one outcome by a fixed priority and hands it to the rules
// (bounce, pass, fever crash, death, exit). Also owns fever mode, in which its collider is a
// trigger and it crashes through pads. Start with `Ball::Factory::Create(template, pos)`.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "framework/audio/IAudioService.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "game/details/GameBehaviour.h"
#include "game/details/GameConfig.h"
#include "game/details/TextB.h"

namespace Main::Game::Details {

class HelixPad;
class BallBounceOnPad;
class BreakingPad;
class GameEvents;
class LevelClear;
class LevelFailed;

class Ball final : public GameBehaviour {
public:
    class Factory {
    public:
        explicit Factory(std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory) : factory_(std::move(factory)) {}
        /// std::invalid_argument naming the template when its root carries no Ball.
        Ball* Create(const Engine::Template& prefab, const glm::vec3& pos);

    private:
        std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory_;
    };

    /// Per-template look, set in the template: effect templates and trail materials by asset
    /// path, the indicators and the trail by their path in the template.
    struct Config {
        TemplateRef particle;       ///< bounce effect template
        TemplateRef pfParticleDie;  ///< death effect template
        Engine::WeakRef<Engine::GameObject> feverReady;  ///< shown while the gauge is charged
        Engine::WeakRef<Engine::GameObject> feverOn;     ///< shown during fever mode
        Engine::WeakRef<Engine::TrailRenderer> trail;
        MaterialRef normalTrail;
        MaterialRef feverTrail;
    };

    /// What the ball touched since the last resolution.
    class CollisionCollector {
    public:
        enum class Result { None = 0, Death = 1, Pass = 2, FeverBreak = 3, Exit = 4, Safe = 5 };

        void CollideSafePiece(HelixPad* pad);
        void CollideDeathPiece() { touchDeath = true; }
        void TriggerPassZone(HelixPad* pad);
        void TriggerExitZone() { touchExit = true; }
        void FeverBreak(HelixPad* pad);
        void Reset();
        /// The first that holds of fever break, pass, death, exit, safe; with the pad noted last.
        std::pair<Result, HelixPad*> DecideResult() const;

        bool touchDeath = false;
        bool touchPass = false;
        bool touchExit = false;
        bool touchSafe = false;
        bool feverBreak = false;
        Engine::WeakRef<HelixPad> currentPad;
    };

    Ball() = default;
    Ball(const Ball& other) : GameBehaviour(other), config(other.config) {}

    void Inject(Engine::Container& container) override;
    /// Places the ball under "Players" at `pos` and subscribes it to the tick signals.
    void Initialize(const glm::vec3& pos);
    /// Crashes through `crashStep` pads; calling it again restarts the count.
    void FeverMode(int crashStep);
    void FeverModeOff();
    void TickFixed(float deltaTime);
    void TickPost(float deltaTime);


    Config config;
    Engine::RigidBody* rigidbody = nullptr;
    Engine::Collider* collider = nullptr;
    bool isFalling = false;
    bool isFeverMode = false;
    int crashStepRemain = 0;
    CollisionCollector collisionCollector;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

private:
    void StopMoving();
    void KeepToColumn();
    void SetTrail(const MaterialRef& material);
    static HelixPad* PadOf(const Engine::Collider& other);

    std::shared_ptr<const GameConfig> gameConfig_;
    std::shared_ptr<Quor::Audio::IAudioService> audio_;
    std::shared_ptr<BallBounceOnPad> bounce_;
    std::shared_ptr<BreakingPad> breaking_;
    std::shared_ptr<LevelClear> levelClear_;
    std::shared_ptr<LevelFailed> levelFailed_;
    std::shared_ptr<TextB::Factory> texts_;
    std::shared_ptr<GameEvents> events_;
    glm::vec2 column_{0.0f};  ///< x and z of the ball's vertical line
    bool subscribed_ = false;
};

}  // namespace Main::Game::Details
