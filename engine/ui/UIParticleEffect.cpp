/*
 * Simulates a burst: Play appends particles at the pivot point, Advance moves, ages and removes
 * them. A burst played while another lives adds to it. Colour and size are worked out from age on
 * request, so changed settings show on live particles too.
 */
#include "engine/ui/UIParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

void UIParticleEffect::Start() {
    if (playOnStart) {
        Play();
    }
}

void UIParticleEffect::Play() {
    constexpr float kTwoPi = 6.28318530718f;
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(random_.NextUInt()) / 4294967296.0f * kTwoPi;
        // Between 0.4 and 1 times `speed`: 120 to 300 units per second at the default 300.
        const float pace = (0.4f + 0.6f * static_cast<float>(random_.NextUInt()) / 4294967296.0f) * speed;
        particles_.push_back({{0.0f, 0.0f}, {std::cos(angle) * pace, std::sin(angle) * pace}, 0.0f});
    }
}

void UIParticleEffect::Advance(float seconds) {
    for (Particle& p : particles_) {
        p.velocity.y += gravity * seconds;
        p.position += p.velocity * seconds;
        p.age += seconds;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void UIParticleEffect::Update() { Advance(time().unscaledDeltaTime()); }  // screens move while the game is paused

glm::vec4 UIParticleEffect::ColorAt(const Particle& particle) const {
    const float t = lifetime > 0.0f ? std::clamp(particle.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return glm::mix(color, endColor, t);
}

// A lifetime of zero counts as fully aged, which avoids dividing by it. At full age 30% of the
// size is left: 16 becomes 4.8.
float UIParticleEffect::SizeAt(const Particle& particle) const {
    const float t = lifetime > 0.0f ? std::clamp(particle.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return size * (1.0f - 0.7f * t);
}

}  // namespace Engine
