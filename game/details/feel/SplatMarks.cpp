/*
 * Keeps flat marks stuck to moving pads by remembering each mark's pose in its pad's space and
 * rebuilding the world pose from it. Mark fills the next slot of a fixed ring and shows its
 * object; Tick then places it, and frees the slot once the pad is gone. Since Mark sets only the
 * scale, Tick has to run after it and before drawing, or the mark appears at its previous place.
 */
#include "game/details/feel/SplatMarks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/SoftDot.h"
#include "game/details/HelixPad.h"

namespace Main::Game::Details {

namespace {
constexpr float kSize = 1.4f;  ///< across, world units
}

SplatMarks::SplatMarks(Engine::Scene& scene, Engine::Transform* parent) {
    material_ = Engine::Material::Lit(Engine::Color::White());
    material_->name_set("splat");
    material_->blend_set(Engine::BlendMode::Transparent);
    material_->doubleSided_set(true);
    material_->texture_set(std::make_shared<Engine::Texture>(Engine::SoftDotImage(64)));
    std::shared_ptr<const Engine::Mesh> quad = Engine::Meshes::Quad(kSize, kSize);
    splats_.resize(kCount);
    for (Splat& splat : splats_) {
        Engine::GameObject& object = scene.CreateGameObject("Splat", parent);
        object.AddComponent<Engine::MeshRenderer>(quad, material_);
        object.SetActive(false);
        splat.object = Engine::WeakRef<Engine::GameObject>(object);
    }
}

void SplatMarks::Mark(HelixPad& pad, const glm::vec3& at, const Engine::Color& color) {
    Splat& splat = splats_[static_cast<std::size_t>(next_)];
    // Advances before the null check, so a slot whose object is gone costs one mark and the next
    // call moves on. After slot 23 comes slot 0, even if its mark is still shown.
    next_ = (next_ + 1) % kCount;
    Engine::GameObject* object = splat.object.get();
    if (object == nullptr) {
        return;
    }
    Engine::Color tint = color;
    tint.a = 0.9f;
    material_->color_set(tint);
    Engine::RandomStream& cosmetic = Engine::Random::cosmetic();
    const float spin = cosmetic.Range(0.0f, 360.0f);
    const float size = cosmetic.Range(0.8f, 1.2f);
    // The quad faces -Z; a quarter turn about X lays it on the pad, facing up.
    const glm::quat flat = glm::angleAxis(glm::radians(spin), glm::vec3(0.0f, 1.0f, 0.0f)) *
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    const Engine::Transform& padNode = pad.transform();
    splat.pad = Engine::WeakRef<HelixPad>(pad);
    splat.local = padNode.InverseTransformPoint(at);
    // Taking out the pad's rotation here lets Tick multiply it back in: at landing the two cancel
    // to `flat`, and a pad turned 30 degrees later turns the mark by 30 too.
    splat.turn = glm::inverse(padNode.rotation()) * flat;
    splat.used = true;
    object->transform().localScale_set(glm::vec3(size, size, 1.0f));
    object->SetActive(true);
}

void SplatMarks::Tick() {
    for (Splat& splat : splats_) {
        if (!splat.used) {
            continue;
        }
        Engine::GameObject* object = splat.object.get();
        HelixPad* pad = splat.pad.get();
        // A pad already queued for destruction counts as gone, so its mark hides without waiting
        // for the weak reference to empty.
        if (object == nullptr || pad == nullptr || pad->gameObject().destroyPending()) {
            splat.used = false;
            if (object != nullptr) object->SetActive(false);
            continue;
        }
        const Engine::Transform& padNode = pad->transform();
        object->transform().position_set(padNode.TransformPoint(splat.local));
        object->transform().rotation_set(padNode.rotation() * splat.turn);
    }
}

int SplatMarks::shown() const {
    return static_cast<int>(std::count_if(splats_.begin(), splats_.end(), [](const Splat& s) { return s.used; }));
}

}  // namespace Main::Game::Details
