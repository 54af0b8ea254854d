// Turns a scene into a `RenderFrame` and hands it to a renderer: the main camera, the
// directional light, and the draw items of every visible renderer. Start with
// `SceneRenderer::Render(scene, renderer)`; `Collect` alone serves tests and headless runs.
#pragma once

#include "engine/render/IRenderer.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Scene;

class SceneRenderer {
public:
    /// The frame as the main camera sees the scene. Without a camera the frame holds only the
    /// default background, and no items.
    static RenderFrame Collect(const Scene& scene);
    /// The same into `frame`, whose lists keep their storage: a frame loop collecting into one
    /// frame allocates nothing once the lists have grown.
    static void Collect(const Scene& scene, RenderFrame& frame);
    /// Collects and draws; returns the number of draw items.
    static int Render(const Scene& scene, IRenderer& renderer);
};

}  // namespace Engine
