// Registers the rendering components with a component registry, so templates can name them and
// objects carrying them can be copied. The shared registry holds them from the start
// (engine/core/BuiltInComponents.h). Template fields: MeshRenderer
// "mesh" and "material" (engine/render/RenderJson.h); TrailRenderer, ParticleSystem, Camera
// and Light their setters' names (ParticleSystem: the fields of ParticleSettings, ranges as
// a number or [min, max]; Camera also "backgroundColor", "backgroundTop", "backgroundBottom").
#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers MeshRenderer, SpriteRenderer, TrailRenderer, ParticleSystem, Camera and Light.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
