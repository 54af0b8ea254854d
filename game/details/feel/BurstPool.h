// A few copies of one particle effect made once and replayed where they are needed (the burst
// at the exit), and the "pop" of the ball: a sphere in its colour that swells and fades as it
// bursts. Start with `BurstPool(scene, parent, template, copies)` and `Play(at)`.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/render/Color.h"

namespace Engine {
class GameObject;
class Material;
class ParticleSystem;
class Scene;
class Template;
class Transform;
}  // namespace Engine

namespace Main::Game::Details {

class BurstPool {
public:
    BurstPool(Engine::Scene& scene, Engine::Transform* parent, const Engine::Template& effect, int copies);
    /// Restarts the oldest copy at `at`.
    void Play(const glm::vec3& at);
    /// Copies whose particles still live.
    int alive() const;

private:
    std::vector<Engine::WeakRef<Engine::ParticleSystem>> systems_;
    int next_ = 0;
};

class BallPop {
public:
    static constexpr float kSeconds = 0.28f;
    BallPop(Engine::Scene& scene, Engine::Transform* parent);
    void Play(const glm::vec3& at, const Engine::Color& color);
    void Tick(float dt);
    bool playing() const { return age_ < kSeconds; }

private:
    Engine::WeakRef<Engine::GameObject> object_;
    std::shared_ptr<Engine::Material> material_;
    Engine::Color color_;
    float age_ = kSeconds;
};

}  // namespace Main::Game::Details
