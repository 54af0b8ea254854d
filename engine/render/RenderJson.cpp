/*
 * Builds colours, materials and meshes from JSON and throws on input it cannot use. Materials and
 * ring segments are checked for unknown members before their values are read, so a misspelt name
 * fails instead of quietly leaving a default. `MeshFromJson` picks a builder by "shape", reads the
 * parameters over defaults and passes them to `Meshes`, whose range errors it rewords. Textures
 * come through a loader supplied by the caller, so nothing here depends on an asset store.
 */
#include "engine/render/RenderJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <string>

#include "engine/render/Meshes.h"
#include "engine/render/RenderJsonFields.h"

namespace Engine {

using Json = nlohmann::json;
using namespace RenderJsonFields;

Color ColorFromJson(const Json& value, const char* field) {
    // The size is tested first, so the indexing below stays inside the array.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        Bad(field, "an array of 3 or 4 numbers", value);
    }
    Color color(ReadFloat(value[0], field), ReadFloat(value[1], field), ReadFloat(value[2], field));
    // With three numbers the alpha stays as the constructor left it.
    if (value.size() == 4) {
        color.a = ReadFloat(value[3], field);
    }
    return color;
}

// `textures` may be empty as long as the material names no texture.
std::shared_ptr<Material> MaterialFromJson(const Json& value, const TextureLoader& textures) {
    if (!value.is_object()) {
        Bad("material", "an object", value);
    }
    // Strict, so a typo or a file of another kind (a template) is not taken for a plain material.
    static constexpr std::string_view kMembers[] = {"name", "color", "shading", "blend", "doubleSided", "texture"};
    // The list has to match the `Field` calls below. A new field must be added to it and to the
    // message, or materials that use it are refused.
    for (const auto& [key, member] : value.items()) {
        if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers)) {
            throw std::invalid_argument(fmt::format(
                "{0}: unknown member of a material (it has name, color, shading, blend, doubleSided, texture)", key));
        }
    }
    // The values of a default material stand wherever the JSON has no field.
    auto material = std::make_shared<Material>();
    Field(value, "name", [&](const Json& v, const char* n) { material->name_set(ReadString(v, n)); });
    Field(value, "color", [&](const Json& v, const char* n) { material->color_set(ColorFromJson(v, n)); });
    Field(value, "shading", [&](const Json& v, const char* n) {
        const std::string shading = ReadString(v, n);
        if (shading != "Lit" && shading != "Unlit") {
            Bad(n, "\"Lit\" or \"Unlit\"", v);
        }
        material->shading_set(shading == "Lit" ? Shading::Lit : Shading::Unlit);
    });
    Field(value, "blend", [&](const Json& v, const char* n) {
        const std::string blend = ReadString(v, n);
        if (blend == "Opaque") {
            material->blend_set(BlendMode::Opaque);
        } else if (blend == "Transparent") {
            material->blend_set(BlendMode::Transparent);
        } else if (blend == "Additive") {
            material->blend_set(BlendMode::Additive);
        } else {
            // An unknown mode is an error, not a fall back to opaque.
            Bad(n, "\"Opaque\", \"Transparent\" or \"Additive\"", v);
        }
    });
    Field(value, "doubleSided", [&](const Json& v, const char* n) { material->doubleSided_set(ReadBool(v, n)); });
    Field(value, "texture", [&](const Json& v, const char* n) {
        const std::string path = ReadString(v, n);
        // An empty loader is refused before it is called, so the message can give the path.
        if (!textures) {
            throw std::invalid_argument("texture: '" + path + "' loads only through an asset store");
        }
        try {
            material->texture_set(textures(path));
        } catch (const std::exception& error) {
            // Whatever type the loader threw, the caller gets `std::invalid_argument` with the
            // field in front, like the other errors of this function.
            throw std::invalid_argument(std::string("texture: ") + error.what());
        }
    });
    return material;
}

// Checks member names and value types only. Ranges, such as an outer radius above the inner one,
// are left to `Meshes::RingSegment`.
RingSegmentShape RingSegmentFromJson(const Json& value) {
    if (!value.is_object()) {
        Bad("ring segment", "an object", value);
    }
    static constexpr std::string_view kMembers[] = {"shape",     "innerRadius", "outerRadius", "startAngle",
                                                    "spanAngle", "thickness",   "facetAngle"};
    // "shape" is in the list because `MeshFromJson` passes the whole mesh object on, with that
    // member in it.
    for (const auto& [key, member] : value.items()) {
        if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers)) {
            throw std::invalid_argument(fmt::format(
                "{0}: unknown member of a ring segment (it has innerRadius, outerRadius, startAngle, spanAngle, "
                "thickness, facetAngle)",
                key));
        }
    }
    // The shape may be left out, but if present it must be the right one. It is checked and not
    // stored.
    Field(value, "shape", [&](const Json& v, const char* n) {
        if (ReadString(v, n) != "RingSegment") Bad(n, "\"RingSegment\"", v);
    });
    RingSegmentShape ring;
    Field(value, "innerRadius", [&](const Json& v, const char* n) { ring.innerRadius = ReadFloat(v, n); });
    Field(value, "outerRadius", [&](const Json& v, const char* n) { ring.outerRadius = ReadFloat(v, n); });
    Field(value, "startAngle", [&](const Json& v, const char* n) { ring.startAngle = ReadFloat(v, n); });
    Field(value, "spanAngle", [&](const Json& v, const char* n) { ring.spanAngle = ReadFloat(v, n); });
    Field(value, "thickness", [&](const Json& v, const char* n) { ring.thickness = ReadFloat(v, n); });
    Field(value, "facetAngle", [&](const Json& v, const char* n) { ring.facetAngle = ReadFloat(v, n); });
    return ring;
}

std::shared_ptr<Mesh> MeshFromJson(const Json& value) {
    if (!value.is_object()) {
        Bad("mesh", "an object", value);
    }
    // Looked up directly because the shape is required and no default could stand in for it.
    const auto shapeField = value.find("shape");
    if (shapeField == value.end()) {
        Bad("mesh", "a \"shape\"", value);
    }
    const std::string shape = ReadString(*shapeField, "shape");
    // The shape builders name a parameter out of range; say which field of the mesh it was.
    auto build = [&](auto make) {
        // Takes the builder as a callable so that all four shapes share one catch. A box of size
        // [1, 0, 1] fails in `Meshes::Box` with "size", which becomes "mesh Box: size out of range
        // in" and then the JSON text.
        try {
            return make();
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("mesh {0}: {1} out of range in {2}", shape, error.what(), value.dump()));
        }
    };
    if (shape == "RingSegment") {
        // Read outside `build`, since its errors concern names and types and would be wrongly
        // reworded as "out of range".
        const RingSegmentShape ring = RingSegmentFromJson(value);
        return build([&] { return Meshes::RingSegment(ring); });
    }
    if (shape == "Sphere") {
        // These repeat the default arguments of `Meshes::Sphere`; keep the two in step.
        float radius = 0.5f;
        int slices = 24;
        int stacks = 16;
        Field(value, "radius", [&](const Json& v, const char* n) { radius = ReadFloat(v, n); });
        Field(value, "slices", [&](const Json& v, const char* n) { slices = ReadInt(v, n); });
        Field(value, "stacks", [&](const Json& v, const char* n) { stacks = ReadInt(v, n); });
        return build([&] { return Meshes::Sphere(radius, slices, stacks); });
    }
    if (shape == "Box") {
        // A box with no "size" is a cube with sides of 1.
        glm::vec3 size(1.0f);
        Field(value, "size", [&](const Json& v, const char* n) { size = ReadVec3(v, n); });
        return build([&] { return Meshes::Box(size); });
    }
    if (shape == "Quad") {
        float width = 1.0f;
        float height = 1.0f;
        Field(value, "width", [&](const Json& v, const char* n) { width = ReadFloat(v, n); });
        Field(value, "height", [&](const Json& v, const char* n) { height = ReadFloat(v, n); });
        return build([&] { return Meshes::Quad(width, height); });
    }
    // No value is returned after this call, so the function relies on `Bad` always throwing.
    Bad("shape", "\"RingSegment\", \"Sphere\", \"Box\" or \"Quad\"", *shapeField);
}

}  // namespace Engine
