/*
 * Fills a registry with the engine's own component types by calling the physics, render and UI
 * registrations in turn.
 */
#include "engine/core/BuiltInComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

void RegisterBuiltInComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace Engine
