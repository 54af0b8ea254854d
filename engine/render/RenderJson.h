// Reading colours, materials and procedural meshes from JSON, as templates and settings write
// them. Start with `MaterialFromJson` (a material file) or `MeshFromFields` (a component's mesh); every error is std::invalid_argument naming the field
// and the value found.
//
//   {"color": [1, 0.4, 0.2, 1], "shading": "Lit", "blend": "Transparent", "doubleSided": false}
//   {"color": [1, 0.9, 0.5], "shading": "Unlit", "blend": "Additive", "texture": "Textures/SoftDot"}
//   {"shape": "RingSegment", "innerRadius": 0.8, "outerRadius": 2.4, "startAngle": 60,
//    "spanAngle": 30, "thickness": 0.35}
//   {"shape": "Sphere", "radius": 0.25}   {"shape": "Box", "size": [1, 2, 1]}   {"shape": "Quad"}
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RingSegmentShape.h"
#include "engine/render/Texture.h"

namespace Engine {

class ComponentFields;

/// [r, g, b] or [r, g, b, a], each a number; `field` names it in errors.
Color ColorFromJson(const nlohmann::json& value, const char* field = "color");
/// Loads the texture asset at a path; throws naming the path when there is none.
using TextureLoader = std::function<std::shared_ptr<const Texture>(const std::string& path)>;

/// Fields "name", "color", "shading" ("Lit", "Unlit"), "blend" ("Opaque", "Transparent",
/// "Additive"), "doubleSided", "texture" (the path of a texture asset, through `textures`); all
/// optional, anything else is refused (a material file; "colour: unknown member of a material").
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& value, const TextureLoader& textures = {});
/// The same fields read from a component's nested fields (a material written inline): what the
/// reader does not know is left to `ComponentFields::Unknown`, so it is refused by its path.
std::shared_ptr<Material> MaterialFromFields(const ComponentFields& fields, const TextureLoader& textures = {});
/// "shape" is "RingSegment", "Sphere", "Box" or "Quad"; the other fields are the shape's
/// parameters, each optional with the shape's default (a member the shape does not have is
/// unknown).
std::shared_ptr<Mesh> MeshFromFields(const ComponentFields& fields);
/// The ring-segment fields of a mesh: "innerRadius", "outerRadius", "startAngle", "spanAngle",
/// "thickness", "facetAngle", each optional, and "shape" (if given) "RingSegment". A collider
/// reads the same object, so a piece can give its mesh and its collider the same numbers.
RingSegmentShape RingSegmentFromFields(const ComponentFields& fields);

}  // namespace Engine
