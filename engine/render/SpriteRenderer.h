// Draws a sprite on its object's XY plane, centred on the node, tinted by a colour; unlit and
// blended. Start with `AddComponent<SpriteRenderer>()` and `sprite_set`.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite_set(std::shared_ptr<Sprite> value) { sprite_ = std::move(value); }
    /// Multiplied with the sprite's pixels.
    const Color& color() const { return color_; }
    void color_set(const Color& value) { color_ = value; }

    /// Extent in world units of the sprite as drawn: its size times the node's world scale;
    /// zero without a sprite.
    glm::vec3 worldSize() const;

    void CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    std::shared_ptr<const Mesh> quad_;
};

}  // namespace Engine
