// A particle effect entity with an optional sound: at a point or riding an owner entity, over
// when its life ends, its particles die out or its owner is destroyed. Start with
// `ParticleB::Factory::Create(template, pos)`; the template names the particle system template.
// An effect that is over hides, and the factory plays it again for the next burst of its
// template, so a bounce's burst builds nothing once the template has its few copies.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/IAudioService.h"
#include "framework/base/MiniTimer.h"
#include "framework/resource/IResourceService.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "framework/world/BhvPoolByPrefab.h"
#include "game/details/GameBehaviour.h"
#include "game/details/GameConfig.h"
#include "game/details/TargetFollower.h"

namespace Main::Game::Details {

class ParticleB final : public GameBehaviour {
public:
    class Factory {
    public:
        explicit Factory(std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory) : pool_(std::move(factory)) {}
        /// Nothing (none) for no template.
        ParticleB* Create(const Engine::Template* prefab, const glm::vec3& pos);
        ParticleB* Create(const Engine::Template& prefab, GameBehaviour* owner, const glm::vec3& pos);

    private:
        /// A hidden effect of `prefab` switched on, or a new one.
        ParticleB* Spawn(const Engine::Template& prefab);

        Quor::World::BhvPoolByPrefab<ParticleB> pool_;
    };

    struct Config {
        TemplateRef particle;  ///< template of the particle system
        ClipRef sound;         ///< none: silent
        float lifeTime = 0;    ///< seconds; 0: the particle system's duration
    };

    ParticleB() = default;
    ParticleB(const ParticleB& other) : GameBehaviour(other), config(other.config) {}

    void Inject(Engine::Container& container) override;
    void Initialize(GameBehaviour* owner, const glm::vec3& pos);
    void Tick(float deltaTime);
    void PostUpdate(float deltaTime);

    Config config;
    TargetFollower ownerFollower;
    Quor::Base::MiniTimer life;
    Engine::WeakRef<Engine::ParticleSystem> particle;

protected:
    /// Hidden, an effect is idle until its factory plays it again: it leaves the world and its
    /// ticks.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<Quor::Audio::IAudioService> audio_;
    Config made_;  // as the template set it, for each reuse
    bool subscribed_ = false;
};

}  // namespace Main::Game::Details
