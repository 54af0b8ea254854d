/*
 * Gathers the camera view, lighting and draw items of one frame and passes them to the backend.
 * The camera is read first because the renderers build their items against its view.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/window/Screen.h"

namespace Engine {

RenderFrame SceneRenderer::Collect(const Scene& scene) {
    RenderFrame frame;
    // Filled in before the camera lookup, so a frame without a camera still carries the screen
    // size.
    frame.camera.pixelWidth = Screen::width();
    frame.camera.pixelHeight = Screen::height();
    const Camera* camera = Camera::main(scene);
    if (camera == nullptr) {
        return frame;
    }
    frame.camera = camera->view();
    frame.background = camera->background();
    for (const Light* light : scene.FindObjectsOfType<Light>()) {
        if (light->enabled()) {
            frame.lighting = light->lighting();
            // The first enabled light found lights the whole frame.
            break;
        }
    }
    for (Renderer* renderer : scene.FindObjectsOfType<Renderer>()) {
        if (renderer->enabled()) {
            renderer->CollectDrawItems(frame.camera, frame.items);
        }
    }
    return frame;
}

int SceneRenderer::Render(const Scene& scene, IRenderer& renderer) {
    const RenderFrame frame = Collect(scene);
    renderer.Render(frame);
    return static_cast<int>(frame.items.size());
}

}  // namespace Engine
