#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/window/Screen.h"

namespace Engine {

RenderFrame SceneRenderer::Collect(const Scene& scene) {
    RenderFrame frame;
    Collect(scene, frame);
    return frame;
}

void SceneRenderer::Collect(const Scene& scene, RenderFrame& frame) {
    frame.camera = CameraView{};
    frame.background = Background{};
    frame.lighting = Lighting{};
    frame.items.clear();
    frame.overlays.clear();
    frame.camera.pixelWidth = Screen::width();
    frame.camera.pixelHeight = Screen::height();
    const Camera* camera = Camera::main(scene);
    if (camera == nullptr) {
        return;
    }
    frame.camera = camera->view();
    frame.background = camera->background();
    bool lit = false;
    scene.Index<Light>().ForEach([&](const Light& light) {
        if (!lit && light.enabled()) {
            frame.lighting = light.lighting();
            lit = true;
        }
    });
    scene.Index<Renderer>().ForEach([&](Renderer& renderer) {
        if (renderer.enabled()) {
            renderer.CollectDrawItems(frame.camera, frame.items);
        }
    });
}

int SceneRenderer::Render(const Scene& scene, IRenderer& renderer) {
    const RenderFrame frame = Collect(scene);
    renderer.Render(frame);
    return static_cast<int>(frame.items.size());
}

}  // namespace Engine
