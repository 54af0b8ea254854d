#include "game/details/ParticleB.h"



#include "engine/core/Scene.h"

namespace Main::Game::Details {

ParticleB* ParticleB::Factory::Create(const Engine::Template* prefab, const glm::vec3& pos) {
    return prefab != nullptr ? Create(*prefab, nullptr, pos) : nullptr;
}

ParticleB* ParticleB::Factory::Create(const Engine::Template& prefab, GameBehaviour* owner, const glm::vec3& pos) {
    ParticleB* effect = Spawn(prefab);
    effect->Initialize(owner, pos);
    return effect;
}

ParticleB* ParticleB::Factory::Spawn(const Engine::Template& prefab) {
    ParticleB* effect = pool_.Get(prefab);
    effect->config = effect->made_;
    return effect;
}

void ParticleB::Inject(Engine::Container& container) {
    GameBehaviour::Inject(container);
    audio_ = container.Resolve<Quor::Audio::IAudioService>();
    PlaceUnder(HierarchyFolders::FolderType::Particles);
    made_ = config;
}

void ParticleB::Initialize(GameBehaviour* owner, const glm::vec3& pos) {
    ownerFollower = TargetFollower(owner, pos);
    transform().position_set(ownerFollower.CurrentPosition());
    life = Quor::Base::MiniTimer(config.lifeTime);
    if (config.particle && !particle) {
        Engine::GameObject& instance = scene().Instantiate(*config.particle, &transform());
        instance.transform().localPosition_set(glm::vec3(0.0f));
        if (auto* system = instance.GetComponent<Engine::ParticleSystem>()) {
            particle = Engine::WeakRef<Engine::ParticleSystem>(*system);
        }
    }
    if (Engine::ParticleSystem* system = particle.get()) {
        system->Stop();
        system->Clear();  // a replayed effect starts from none, as a new one does
        system->Play();
        if (config.lifeTime == 0.0f) {
            life.Restart(system->settings().duration);
        }
    }
    Subscribe();
    if (config.sound) {
        audio_->PlayRandomPitch(config.sound.asset());
    }
}

void ParticleB::Tick(float deltaTime) {
    const bool ended = ownerFollower.IsTargetMissing() || (life.Delay() != 0.0f && life.Update(deltaTime)) ||
                       !particle || !particle->IsAlive();
    if (ended) {
        gameObject().SetActive(false);
    }
}

void ParticleB::PostUpdate(float) {
    // An effect without an owner keeps the place given in `Initialize`.
    if (ownerFollower.HadTarget()) {
        transform().position_set(ownerFollower.CurrentPosition());
    }
}

void ParticleB::OnEnable() {
    JoinWorld();
    Subscribe();
}

void ParticleB::OnDisable() {
    Unsubscribe();
    LeaveWorld();
}

void ParticleB::OnDestroy() {
    GameBehaviour::OnDestroy();
    if (Engine::ParticleSystem* system = particle.get()) {
        scene().Destroy(system->gameObject());
    }
    Unsubscribe();
}

void ParticleB::Subscribe() {
    if (!subscribed_ && tickControl != nullptr) {
        tickControl->sig15hz.Add<&ParticleB::Tick>(this);
        tickControl->sigPost.Add<&ParticleB::PostUpdate>(this);
        subscribed_ = true;
    }
}

void ParticleB::Unsubscribe() {
    if (subscribed_) {
        tickControl->sigPost.Remove<&ParticleB::PostUpdate>(this);
        tickControl->sig15hz.Remove<&ParticleB::Tick>(this);
        subscribed_ = false;
    }
}

}  // namespace Main::Game::Details
