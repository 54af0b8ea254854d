// Reading colours, materials and procedural meshes from JSON, as templates and settings write
// them. Start with `MaterialFromJson`; every error is std::invalid_argument naming the field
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

/// [r, g, b] or [r, g, b, a], each a number; `field` names it in errors.
Color ColorFromJson(const nlohmann::json& value, const char* field = "color");
/// Loads the texture asset at a path; throws naming the path when there is none.
using TextureLoader = std::function<std::shared_ptr<const Texture>(const std::string& path)>;

/// Fields "name", "color", "shading" ("Lit", "Unlit"), "blend" ("Opaque", "Transparent",
/// "Additive"), "doubleSided", "texture" (the path of a texture asset, through `textures`); all
/// optional, anything else is refused.
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& value, const TextureLoader& textures = {});
/// "shape" is "RingSegment", "Sphere", "Box" or "Quad"; the other fields are the shape's
/// parameters, each optional with the shape's default.
std::shared_ptr<Mesh> MeshFromJson(const nlohmann::json& value);
/// The ring-segment fields of a mesh: "innerRadius", "outerRadius", "startAngle", "spanAngle",
/// "thickness", "facetAngle", each optional, and "shape" (if given) "RingSegment". A collider
/// reads the same object, so a piece can give its mesh and its collider the same numbers.
RingSegmentShape RingSegmentFromJson(const nlohmann::json& value);

}  // namespace Engine
