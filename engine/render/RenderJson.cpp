#include "engine/render/RenderJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TemplateFields.h"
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

std::shared_ptr<Material> MaterialFromFields(const ComponentFields& fields, const TextureLoader& textures) {
    auto material = std::make_shared<Material>();
    fields.Field("name", [&](const Json& v, const char* n) { material->name_set(ReadString(v, n)); });
    fields.Field("color", [&](const Json& v, const char* n) { material->color_set(ColorFromJson(v, n)); });
    fields.Field("shading", [&](const Json& v, const char* n) {
        const std::string shading = ReadString(v, n);
        if (shading != "Lit" && shading != "Unlit") {
            Bad(n, "\"Lit\" or \"Unlit\"", v);
        }
        material->shading_set(shading == "Lit" ? Shading::Lit : Shading::Unlit);
    });
    fields.Field("blend", [&](const Json& v, const char* n) {
        const std::string blend = ReadString(v, n);
        if (blend == "Opaque") {
            material->blend_set(BlendMode::Opaque);
        } else if (blend == "Transparent") {
            material->blend_set(BlendMode::Transparent);
        } else if (blend == "Additive") {
            material->blend_set(BlendMode::Additive);
        } else {
            Bad(n, "\"Opaque\", \"Transparent\" or \"Additive\"", v);
        }
    });
    fields.Field("doubleSided", [&](const Json& v, const char* n) { material->doubleSided_set(ReadBool(v, n)); });
    fields.Field("texture", [&](const Json& v, const char* n) {
        const std::string path = ReadString(v, n);
        if (!textures) {
            throw std::invalid_argument(std::string(n) + ": '" + path + "' loads only through an asset store");
        }
        try {
            material->texture_set(textures(path));
        } catch (const std::exception& error) {
            throw std::invalid_argument(std::string(n) + ": " + error.what());
        }
    });
    return material;
}

std::shared_ptr<Material> MaterialFromJson(const Json& value, const TextureLoader& textures) {
    if (!value.is_object()) {
        Bad("material", "an object", value);
    }
    const ComponentFields fields(value);
    std::shared_ptr<Material> material = MaterialFromFields(fields, textures);
    // Strict, so a typo or a file of another kind (a template) is not taken for a plain material.
    if (const std::vector<std::string> unknown = fields.Unknown(); !unknown.empty()) {
        throw std::invalid_argument(fmt::format(
            "{0}: unknown member of a material (it has name, color, shading, blend, doubleSided, texture)",
            unknown.front()));
    }
    return material;
}

RingSegmentShape RingSegmentFromFields(const ComponentFields& fields) {
    fields.Field("shape", [&](const Json& v, const char* n) {
        if (ReadString(v, n) != "RingSegment") Bad(n, "\"RingSegment\"", v);
    });
    RingSegmentShape ring;
    ReadField(fields, "innerRadius", ring.innerRadius);
    ReadField(fields, "outerRadius", ring.outerRadius);
    ReadField(fields, "startAngle", ring.startAngle);
    ReadField(fields, "spanAngle", ring.spanAngle);
    ReadField(fields, "thickness", ring.thickness);
    ReadField(fields, "facetAngle", ring.facetAngle);
    return ring;
}

std::shared_ptr<Mesh> MeshFromFields(const ComponentFields& fields) {
    const Json* shapeField = fields.Find("shape");
    if (shapeField == nullptr) {
        Bad(fields.Path("shape").c_str(), "one of \"RingSegment\", \"Sphere\", \"Box\" or \"Quad\"", fields.values());
    }
    const std::string shape = ReadString(*shapeField, fields.Path("shape").c_str());
    // The shape builders name a parameter out of range; say which field of the mesh it was.
    auto build = [&](auto make) {
        try {
            return make();
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("mesh {0}: {1} out of range in {2}", shape, error.what(),
                                                    fields.values().dump()));
        }
    };
    if (shape == "RingSegment") {
        const RingSegmentShape ring = RingSegmentFromFields(fields);
        return build([&] { return Meshes::RingSegment(ring); });
    }
    if (shape == "Sphere") {
        float radius = 0.5f;
        int slices = 24;
        int stacks = 16;
        ReadField(fields, "radius", radius);
        ReadField(fields, "slices", slices);
        ReadField(fields, "stacks", stacks);
        return build([&] { return Meshes::Sphere(radius, slices, stacks); });
    }
    if (shape == "Box") {
        glm::vec3 size(1.0f);
        ReadField(fields, "size", size);
        return build([&] { return Meshes::Box(size); });
    }
    if (shape == "Quad") {
        float width = 1.0f;
        float height = 1.0f;
        ReadField(fields, "width", width);
        ReadField(fields, "height", height);
        return build([&] { return Meshes::Quad(width, height); });
    }
    Bad(fields.Path("shape").c_str(), "\"RingSegment\", \"Sphere\", \"Box\" or \"Quad\"", *shapeField);
}

}  // namespace Engine
