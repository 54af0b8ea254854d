// Registers the rendering components with the component registry, so templates can name them
// and objects carrying them can be copied. Start with `RegisterRenderComponents()` once at
// start-up; attaching any renderer or camera also registers them. Template fields: MeshRenderer
// "mesh" and "material" (engine/render/RenderJson.h); TrailRenderer, ParticleSystem, Camera
// and Light their setters' names (ParticleSystem: the fields of ParticleSettings, ranges as
// a number or [min, max]; Camera also "backgroundColor", "backgroundTop", "backgroundBottom").
#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers MeshRenderer, SpriteRenderer, TrailRenderer, ParticleSystem, Camera and Light.
void RegisterRenderComponents();
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
