// Everything a backend needs to draw one frame: the camera, the background, the light and the
// list of draw items. Start with `SceneRenderer`, which builds one from a scene, or fill one by
// hand (tests, benchmarks) and pass it to `IRenderer::Render`.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class DrawList2D;

/// One mesh drawn with one material at one placement. The pointers live for the call only.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
};

/// A colour, or a vertical gradient from `bottom` to `top`.
struct Background {
    Color top{0.1f, 0.1f, 0.12f, 1.0f};
    Color bottom{0.1f, 0.1f, 0.12f, 1.0f};
    static Background Solid(const Color& color) { return {color, color}; }
};

/// The one directional light and the ambient light.
struct Lighting {
    /// Direction the light travels, in world space (need not be normalised).
    glm::vec3 direction{-0.4f, -1.0f, 0.6f};
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.8f;
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
};

struct RenderFrame {
    CameraView camera;
    Background background;
    Lighting lighting;
    std::vector<DrawItem> items;
    /// Screen-space layers (screens, texts, the debug GUI) drawn over the scene in this order.
    std::vector<const DrawList2D*> overlays;
};

}  // namespace Engine
