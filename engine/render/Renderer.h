// The base of every component that draws: mesh, sprite, trail and particle renderers.
// Start with `GetComponentInChildren<Renderer>()` to recolour an object (`material_set`);
// `SceneRenderer` asks each visible renderer for its draw items once per frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Renderer : public Behaviour {
public:
    /// The material drawn with; shared, so changing it changes every renderer that holds it.
    const std::shared_ptr<Material>& material() const { return material_; }
    void material_set(std::shared_ptr<Material> value) { material_ = std::move(value); }

    /// Appends what this renderer draws this frame, seen from `camera`. The items may point
    /// into this renderer until the next call.
    virtual void CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace Engine
