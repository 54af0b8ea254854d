/*
 * Draws a sprite as a unit quad stretched to the sprite's size. The sprite's texture and the tint
 * are written into the material at each collection, so a texture or colour set directly on that
 * material is overwritten.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Meshes.h"

namespace Engine {
namespace {
std::shared_ptr<const Mesh> UnitQuad() {
    // Built on first use and shared by all sprite renderers, since the size goes into the model
    // matrix.
    static const std::shared_ptr<const Mesh> quad = Meshes::Quad(1.0f, 1.0f);
    return quad;
}

std::shared_ptr<Material> SpriteMaterial() {
    auto material = Material::Unlit(Color::White());
    material->blend_set(BlendMode::Transparent);
    material->doubleSided_set(true);
    return material;
}
}  // namespace

SpriteRenderer::SpriteRenderer() : quad_(UnitQuad()) { material_set(SpriteMaterial()); }

// Each copy gets a material of its own, since the sprite and colour are written into it.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other), sprite_(other.sprite_), color_(other.color_), quad_(other.quad_) {
    material_set(std::make_shared<Material>(*other.material()));
}

glm::vec3 SpriteRenderer::worldSize() const {
    if (!sprite_) {
        return glm::vec3(0.0f);
    }
    return glm::vec3(sprite_->size(), 0.0f) * transform().lossyScale();
}

void SpriteRenderer::CollectDrawItems(const CameraView&, std::vector<DrawItem>& out) {
    if (!sprite_ || !material()) {
        return;
    }
    material()->texture_set(sprite_->texture());
    material()->color_set(color_);
    // The sprite's size applies before the node's transform: a 2 x 1 sprite on a node scaled by 3
    // covers 6 x 3.
    const glm::mat4 model =
        transform().localToWorldMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(sprite_->size(), 1.0f));
    out.push_back(DrawItem{quad_.get(), material().get(), model});
}

}  // namespace Engine
