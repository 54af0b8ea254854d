// Draws a mesh with a material at its object's placement.
// Start with `AddComponent<MeshRenderer>(Meshes::Sphere(), Material::Lit(color))`.
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
        material_set(std::move(material));
    }
    MeshRenderer(const MeshRenderer&) = default;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void mesh_set(std::shared_ptr<const Mesh> value) { mesh_ = std::move(value); }

    void CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace Engine
