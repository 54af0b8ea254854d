// Registers the view components with the component registry, so object templates (floating
// texts, interface effects) can carry them and objects holding them can be copied.
// The shared registry holds them from the start (engine/core/BuiltInComponents.h).
// Template fields, all optional:
//   View         "anchor", "pivot", "size" ([x, y]), "visible", "alpha"
//   UIText       "text", "fontSize", "color", "outlineColor" ([r, g, b(, a)]), "outlineWidth"
//   UIImage      "color"
//   UIButton     "interactable"
//   Canvas       "referenceResolution" ([w, h]), "matchWidthOrHeight"
//   UIParticleEffect  "count", "lifetime", "speed", "size", "gravity", "color", "endColor",
//                     "playOnStart"
//   ViewAnimation     "id", "loop", "keys" ([{"time", "scale", "alpha", "position"}])
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
