/*
 * Keeps effect objects ready so that playing one only moves and restarts it. `BurstPool` hands out
 * its particle systems in turn, while `BallPop` reuses a single sphere whose age drives both size
 * and opacity. Both hold scene objects by weak reference and skip the work when these are gone.
 */
#include "game/details/feel/BurstPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"

namespace Main::Game::Details {

BurstPool::BurstPool(Engine::Scene& scene, Engine::Transform* parent, const Engine::Template& effect, int copies) {
    for (int i = 0; i < copies; ++i) {
        Engine::GameObject& object = scene.Instantiate(effect, parent);
        // A copy without a particle system gets no slot, so the pool may hold fewer than `copies`,
        // even none.
        if (auto* system = object.GetComponentInChildren<Engine::ParticleSystem>(true)) {
            system->Stop();
            systems_.emplace_back(*system);
        }
    }
}

void BurstPool::Play(const glm::vec3& at) {
    if (systems_.empty()) {
        return;
    }
    Engine::ParticleSystem* system = systems_[static_cast<std::size_t>(next_)].get();
    // Slots go round, 0, 1, 0 with two copies, so the one reused is the one started longest ago.
    // Advancing before the null check keeps a destroyed copy from blocking the others.
    next_ = (next_ + 1) % static_cast<int>(systems_.size());
    if (system == nullptr) {
        return;
    }
    system->Stop();
    system->Clear();
    system->transform().position_set(at);
    system->Play();
}

int BurstPool::alive() const {
    return static_cast<int>(std::count_if(systems_.begin(), systems_.end(), [](const auto& system) {
        return system && system->IsAlive();
    }));
}

BallPop::BallPop(Engine::Scene& scene, Engine::Transform* parent) {
    // `Tick` recolours this material on each step of the pop, so the sphere has one of its own.
    material_ = Engine::Material::Unlit(Engine::Color::White());
    material_->name_set("ball pop");
    material_->blend_set(Engine::BlendMode::Additive);
    Engine::GameObject& object = scene.CreateGameObject("BallPop", parent);
    object.AddComponent<Engine::MeshRenderer>(Engine::Meshes::Sphere(0.45f, 24, 16), material_);
    object.SetActive(false);
    object_ = Engine::WeakRef<Engine::GameObject>(object);
}

void BallPop::Play(const glm::vec3& at, const Engine::Color& color) {
    if (Engine::GameObject* object = object_.get()) {
        color_ = color;
        age_ = 0.0f;
        object->transform().position_set(at);
        object->SetActive(true);
        // Applies the starting size and opacity at once; otherwise the sphere could show with
        // those of the last pop.
        Tick(0.0f);
    }
}

void BallPop::Tick(float dt) {
    Engine::GameObject* object = object_.get();
    if (object == nullptr || !object->activeSelf()) {
        return;
    }
    age_ += dt;
    const float t = std::min(age_ / kSeconds, 1.0f);
    if (t >= 1.0f) {
        object->SetActive(false);
        return;
    }
    // Grows from 1 to 3.2 times, fast at first. Halfway, at 0.14 s, the swell is 1 + 2.2 * 0.75 =
    // 2.65 and the opacity 0.45.
    const float swell = 1.0f + 2.2f * (1.0f - (1.0f - t) * (1.0f - t));
    object->transform().localScale_set(glm::vec3(swell));
    Engine::Color tint = color_;
    tint.a = 0.9f * (1.0f - t);
    material_->color_set(tint);
}

}  // namespace Main::Game::Details
