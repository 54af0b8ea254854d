// A particle effect: bursts and a steady rate of particles from the node, each living for a
// while with its own speed, size and colour over its life, pulled by gravity; drawn as
// camera-facing squares. Start with `settings()` (a plain record) and `Play()`; `IsAlive()`
// stays true while the effect emits or particles remain.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/random/Pcg32.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// A value drawn uniformly between `min` and `max` for each particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleBurst {
    /// Seconds after the start of a cycle.
    float time = 0.0f;
    int count = 10;
};

enum class ParticleShape {
    Sphere,  ///< in every direction
    Cone,    ///< within `coneAngle` degrees of the node's up axis
};

struct ParticleSettings {
    /// Length of one emission cycle, seconds.
    float duration = 1.0f;
    /// Start the cycle again when it ends.
    bool looping = false;
    /// Start as soon as the object is created.
    bool playOnAwake = true;
    FloatRange startLifetime{0.6f, 1.0f};
    /// World units per second, along the emission direction.
    FloatRange startSpeed{2.0f, 4.0f};
    /// Side of the square, world units.
    FloatRange startSize{0.1f, 0.2f};
    Color startColor = Color::White();
    /// Colour over life: from `colorAtBirth` to `colorAtDeath`, multiplied with `startColor`.
    Color colorAtBirth = Color::White();
    Color colorAtDeath = Color(1.0f, 1.0f, 1.0f, 0.0f);
    /// Fraction of the standard gravity (9.81 down) pulling on each particle.
    float gravityModifier = 0.0f;
    /// Particles per second while the cycle runs.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Sphere;
    float coneAngle = 25.0f;
    /// Particles start this far from the node, world units.
    float shapeRadius = 0.0f;
    int maxParticles = 1000;
    /// Seed of the effect's own random sequence, so effects never disturb the game's draws.
    std::uint64_t seed = 1;
};

class ParticleSystem final : public Renderer {
public:
    /// Standard gravity, world units per second squared.
    static constexpr float kGravity = 9.81f;

    ParticleSystem();
    /// A copy has the same settings and no particles; it plays once created, as set by
    /// `playOnAwake`.
    ParticleSystem(const ParticleSystem& other);

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    /// Starts a cycle (nothing when already playing).
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    /// Emitting, or particles remain.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float elapsed() const { return elapsed_; }

    /// Advances the effect; `Update` calls it with the frame time.
    void Simulate(float seconds);

    void CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) override;

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float size;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float Draw(const FloatRange& range);
    glm::vec3 Direction();
    void Emit(int count);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Pcg32 random_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    Mesh mesh_;
    std::vector<Vertex> vertices_;  ///< the draw's scratch, kept so a frame allocates nothing
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine
