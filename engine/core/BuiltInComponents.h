// The component types the engine itself provides, registered together so that any template or
// scene names them in any order. `ComponentRegistry::Shared()` starts with all of them.
#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers every built-in component type: physics bodies and colliders, renderers, camera,
/// light, view components.
void RegisterBuiltInComponents(ComponentRegistry& registry);

}  // namespace Engine
