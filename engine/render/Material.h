// How a surface looks: colour, lit or unlit shading, blending, an optional texture.
// Start with `Material::Lit(color)` or `Material::Unlit(color)`; renderers share materials
// through std::shared_ptr, so copy one before changing it for a single object.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class Shading {
    Lit,    ///< the directional light and the ambient light shade it
    Unlit,  ///< shows its colour as it is
};

enum class BlendMode {
    Opaque,
    Transparent,  ///< alpha blending, drawn after the opaque surfaces, far to near
    Additive,     ///< adds light (glows, sparks)
};

class Material {
public:
    Material() = default;
    Material(Color color, Shading shading) : color_(color), shading_(shading) {}

    static std::shared_ptr<Material> Lit(Color color) { return std::make_shared<Material>(color, Shading::Lit); }
    static std::shared_ptr<Material> Unlit(Color color) { return std::make_shared<Material>(color, Shading::Unlit); }

    const std::string& name() const { return name_; }
    void name_set(std::string value) { name_ = std::move(value); }
    const Color& color() const { return color_; }
    void color_set(const Color& value) { color_ = value; }
    Shading shading() const { return shading_; }
    void shading_set(Shading value) { shading_ = value; }
    BlendMode blend() const { return blend_; }
    void blend_set(BlendMode value) { blend_ = value; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void texture_set(std::shared_ptr<const Texture> value) { texture_ = std::move(value); }
    /// Both sides drawn (trails, particles, sprites); otherwise back faces are culled.
    bool doubleSided() const { return doubleSided_; }
    void doubleSided_set(bool value) { doubleSided_ = value; }

    /// Drawn in the blended pass: a blending mode, or an opaque material faded below full alpha.
    bool transparent() const { return blend_ != BlendMode::Opaque || color_.a < 1.0f; }

private:
    std::string name_;
    Color color_ = Color::White();
    Shading shading_ = Shading::Lit;
    BlendMode blend_ = BlendMode::Opaque;
    std::shared_ptr<const Texture> texture_;
    bool doubleSided_ = false;
};

}  // namespace Engine
