// Registers the screen components (root views and panels) with the component registry, so the
// scene assets can place them. Start with `RegisterScreenComponents()` once at start-up.
// Template fields: "markup" (asset path of the screen, e.g. "UI/HUD") on every one of them.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Main::UI::Details {

void RegisterScreenComponents(Engine::ComponentRegistry& registry);

}  // namespace Main::UI::Details
