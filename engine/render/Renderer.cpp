/*
 * Attaching a renderer triggers registration of the render components.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderComponents.h"

namespace Engine {

void Renderer::OnAttached() { RegisterRenderComponents(); }

}  // namespace Engine
