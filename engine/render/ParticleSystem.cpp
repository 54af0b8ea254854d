#include "engine/render/ParticleSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SoftDot.h"

namespace Engine {
namespace {
// A soft round dot, so particles read as sparks rather than squares.
std::shared_ptr<const Texture> SoftDot() {
    // Made on the first call, then shared by the default material of every system.
    static const std::shared_ptr<const Texture> dot = std::make_shared<const Texture>(SoftDotImage(32));
    return dot;
}

std::shared_ptr<Material> ParticleMaterial() {
    auto material = Material::Unlit(Color::White());
    material->texture_set(SoftDot());
    material->blend_set(BlendMode::Transparent);
    material->doubleSided_set(true);
    return material;
}

// `Simulate` walks the bursts with one index and stops at the first not yet due, so they must be
// in time order. Bursts with equal times keep their order in the settings.
std::vector<ParticleBurst> SortedBursts(std::vector<ParticleBurst> bursts) {
    std::stable_sort(bursts.begin(), bursts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return bursts;
}
}  // namespace

// `settings_` is declared before `random_`, so its seed is already set when the generator is built
// from it.
ParticleSystem::ParticleSystem() : random_(settings_.seed) { material_set(ParticleMaterial()); }

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), settings_(other.settings_), random_(other.settings_.seed) {}

void ParticleSystem::Awake() {
    if (settings_.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() { Simulate(Component::time().deltaTime()); }

void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    // Reseeding makes every run repeat the same sequence. Particles left from an earlier run stay
    // alive.
    random_ = Pcg32(settings_.seed);
    playing_ = true;
    elapsed_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
    // Bursts at the very start come out at once, not one frame late.
    Simulate(0.0f);
}

void ParticleSystem::Stop() { playing_ = false; }

float ParticleSystem::Draw(const FloatRange& range) {
    // Maps a 32-bit draw to 0..1: for the range 2..4 a draw of 2^31 gives 3. The largest draws
    // round up to 2^32 as floats, so `max` itself can come out.
    const float unit = static_cast<float>(random_.NextUInt()) / 4294967296.0f;
    return range.min + (range.max - range.min) * unit;
}

glm::vec3 ParticleSystem::Direction() {
    // Uniform over the cap of the sphere within `limit` of +Y.
    const float limit = settings_.shape == ParticleShape::Sphere ? 180.0f : std::clamp(settings_.coneAngle, 0.0f, 180.0f);
    const float cosLimit = std::cos(glm::radians(limit));
    // Bands of equal height on a sphere have equal area, so an even draw of y spreads directions
    // evenly. A cone of 60 degrees draws y from 0.5 to 1, a sphere from -1 to 1.
    const float y = Draw({cosLimit, 1.0f});
    const float azimuth = Draw({0.0f, glm::two_pi<float>()});
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(azimuth), y, r * std::sin(azimuth)};
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    // At the cap the rest of `count` is dropped, not saved for later.
    for (int i = 0; i < count && particleCount() < settings_.maxParticles; ++i) {
        const glm::vec3 direction = rotation * Direction();
        Particle particle;
        particle.position = origin + direction * settings_.shapeRadius;
        particle.velocity = direction * Draw(settings_.startSpeed);
        particle.size = Draw(settings_.startSize);
        particle.age = 0.0f;
        // The floor keeps age / lifetime in `CollectDrawItems` from dividing by zero.
        particle.lifetime = std::max(Draw(settings_.startLifetime), 1e-4f);
        particles_.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    const glm::vec3 pull(0.0f, -kGravity * settings_.gravityModifier, 0.0f);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        // Velocity changes before position, so the new speed already counts in this step.
        particle.velocity += pull * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Removing the dead before emitting frees their places under `maxParticles` for this step.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing_) {
        return;
    }
    const std::vector<ParticleBurst> bursts = SortedBursts(settings_.bursts);
    float remaining = seconds;
    // A long step may finish several looping cycles; each emits its bursts and its share of the rate.
    while (true) {
        // The floor keeps a looping cycle of zero length from spinning here forever.
        const float duration = std::max(settings_.duration, 1e-4f);
        const float step = std::min(remaining, duration - elapsed_);
        // The fraction carries over: 50 per second over 0.03 s is 1.5, so one particle comes out
        // now and 0.5 waits for the next step.
        rateCarry_ += settings_.rateOverTime * step;
        const int fromRate = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(fromRate);
        Emit(fromRate);
        elapsed_ += step;
        remaining -= step;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Frame times summed in floats fall a hair short of the duration.
        if (elapsed_ < duration - 1e-5f) {
            break;
        }
        if (!settings_.looping) {
            playing_ = false;
            break;
        }
        // With duration 1, a step of 2.5 from the start runs two whole cycles and half of a third.
        // A step that ends exactly on the boundary leaves the next cycle's opening bursts to the
        // next call.
        elapsed_ = 0.0f;
        nextBurst_ = 0;
        if (remaining <= 0.0f) {
            break;
        }
    }
}

void ParticleSystem::CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) {
    if (particles_.empty() || !material()) {
        return;
    }
    const glm::vec3 right = camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 normal = camera.rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    std::vector<Vertex>& vertices = vertices_;
    std::vector<std::uint32_t>& indices = indices_;
    vertices.clear();
    indices.clear();
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& particle : particles_) {
        const float life = particle.age / particle.lifetime;
        const glm::vec4 color =
            (settings_.startColor * Color::Lerp(settings_.colorAtBirth, settings_.colorAtDeath, life)).ToVec4();
        const glm::vec3 r = right * (particle.size * 0.5f);
        const glm::vec3 u = up * (particle.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(Vertex{particle.position - r - u, normal, {0.0f, 0.0f}, color});
        vertices.push_back(Vertex{particle.position + r - u, normal, {1.0f, 0.0f}, color});
        vertices.push_back(Vertex{particle.position + r + u, normal, {1.0f, 1.0f}, color});
        vertices.push_back(Vertex{particle.position - r + u, normal, {0.0f, 1.0f}, color});
        // Clockwise as the camera sees it, the renderer's front face: a one-sided material shows too.
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh_.Swap(vertices, indices);  // the last frame's storage comes back for the next
    out.push_back(DrawItem{&mesh_, material().get(), glm::mat4(1.0f)});
}

}  // namespace Engine
