// A screen-space particle burst: squares fly out of the view's pivot point, fall with
// gravity, shrink and fade, on unscaled time. Start with `Play()`; `isAlive()` turns false
// once all died.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/random/Pcg32.h"

namespace Engine {

class UIParticleEffect : public Behaviour {
public:
    struct Particle {
        glm::vec2 position{0.0f};  ///< canvas units from the pivot point
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
    };

    int count = 40;               ///< particles of one burst
    float lifetime = 1.0f;        ///< seconds each particle lives
    float speed = 300.0f;         ///< canvas units per second, at most
    float size = 16.0f;           ///< canvas units, at birth
    float gravity = -600.0f;      ///< canvas units per second², y up
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 endColor{1.0f, 0.4f, 0.1f, 0.0f};
    bool playOnStart = true;

    /// Emits a new burst.
    void Play();
    /// True while some particle lives.
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Moves the particles on by `seconds` (what `Update` does each frame).
    void Advance(float seconds);
    /// Colour and size of a particle at its age.
    glm::vec4 ColorAt(const Particle& particle) const;
    float SizeAt(const Particle& particle) const;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    Pcg32 random_{0x5eed};
};

}  // namespace Engine
