#include "engine/render/Light.h"

#include "engine/render/RenderComponents.h"

namespace Engine {

void Light::OnAttached() { RegisterRenderComponents(); }

Lighting Light::lighting() const {
    return Lighting{transform().forward(), color_, intensity_, ambient_};
}

}  // namespace Engine
