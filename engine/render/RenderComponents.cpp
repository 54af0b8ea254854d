#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderJson.h"
#include "engine/render/RenderJsonFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
using namespace RenderJsonFields;

// The error text in `ReadParticles` spells this number out, so change both together.
constexpr int kMostParticles = 100000;

// A material is the path of a material asset or the material's own fields; particles and
// trails are seen from both sides unless their fields say otherwise.
void ReadMaterial(Renderer& renderer, const ComponentFields& fields, bool doubleSided = false) {
    const Json* value = fields.Find("material");
    if (value != nullptr && value->is_object()) {
        const TextureLoader textures = [&fields](const std::string& path) {
            return std::static_pointer_cast<const Texture>(fields.resolver("material").Asset(typeid(Texture), path));
        };
        std::shared_ptr<Material> material = MaterialFromFields(fields.Nested(*value, fields.Path("material")), textures);
        if (!value->contains("doubleSided")) {
            material->doubleSided_set(doubleSided);
        }
        renderer.material_set(std::move(material));
    } else if (value != nullptr) {
        AssetRef<Material> material;
        ReadField(fields, "material", material);
        renderer.material_set(material.asset());
    }
}

FloatRange ReadRange(const Json& value, const char* field) {
    if (value.is_number()) {
        const float single = ReadFloat(value, field);
        return {single, single};
    }
    if (!value.is_array() || value.size() != 2) {
        Bad(field, "a number or [min, max]", value);
    }
    return {ReadFloat(value[0], field), ReadFloat(value[1], field)};
}

void ReadParticles(ParticleSystem& system, const ComponentFields& f) {
    ParticleSettings& s = system.settings();
    ReadMaterial(system, f, true);
    Field(f, "duration", [&](const Json& v, const char* n) { s.duration = ReadFloat(v, n); });
    Field(f, "looping", [&](const Json& v, const char* n) { s.looping = ReadBool(v, n); });
    Field(f, "playOnAwake", [&](const Json& v, const char* n) { s.playOnAwake = ReadBool(v, n); });
    Field(f, "startLifetime", [&](const Json& v, const char* n) { s.startLifetime = ReadRange(v, n); });
    Field(f, "startSpeed", [&](const Json& v, const char* n) { s.startSpeed = ReadRange(v, n); });
    Field(f, "startSize", [&](const Json& v, const char* n) { s.startSize = ReadRange(v, n); });
    Field(f, "startColor", [&](const Json& v, const char* n) { s.startColor = ColorFromJson(v, n); });
    Field(f, "colorAtBirth", [&](const Json& v, const char* n) { s.colorAtBirth = ColorFromJson(v, n); });
    Field(f, "colorAtDeath", [&](const Json& v, const char* n) { s.colorAtDeath = ColorFromJson(v, n); });
    Field(f, "gravityModifier", [&](const Json& v, const char* n) { s.gravityModifier = ReadFloat(v, n); });
    Field(f, "rateOverTime", [&](const Json& v, const char* n) { s.rateOverTime = ReadFloat(v, n); });
    Field(f, "coneAngle", [&](const Json& v, const char* n) { s.coneAngle = ReadFloat(v, n); });
    Field(f, "shapeRadius", [&](const Json& v, const char* n) { s.shapeRadius = ReadFloat(v, n); });
    Field(f, "maxParticles", [&](const Json& v, const char* n) {
        // The system keeps that many alive at once; a huge number would exhaust memory.
        if (!v.is_number_integer() || v < 0 || v > kMostParticles) {
            Bad(n, "a whole number 0 .. 100000", v);
        }
        s.maxParticles = ReadInt(v, n);
    });
    Field(f, "seed", [&](const Json& v, const char* n) { s.seed = static_cast<std::uint64_t>(ReadInt(v, n)); });
    Field(f, "shape", [&](const Json& v, const char* n) {
        const std::string shape = ReadString(v, n);
        if (shape != "Sphere" && shape != "Cone") {
            Bad(n, "\"Sphere\" or \"Cone\"", v);
        }
        s.shape = shape == "Sphere" ? ParticleShape::Sphere : ParticleShape::Cone;
    });
    Field(f, "bursts", [&](const Json& v, const char* n) {
        if (!v.is_array()) {
            Bad(n, "an array of {\"time\", \"count\"}", v);
        }
        s.bursts.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const ComponentFields& burst = f.Nested(v[i], std::string(n) + "/" + std::to_string(i));
            ParticleBurst entry;
            ReadField(burst, "time", entry.time);
            ReadField(burst, "count", entry.count);
            s.bursts.push_back(entry);
        }
    });
}

void ReadTrail(TrailRenderer& t, const ComponentFields& f) {
    // A trail gets the same two-sided default as particles, again only for an inline material.
    ReadMaterial(t, f, true);
    Field(f, "time", [&](const Json& v, const char* n) { t.time_set(ReadFloat(v, n)); });
    Field(f, "startWidth", [&](const Json& v, const char* n) { t.startWidth_set(ReadFloat(v, n)); });
    Field(f, "endWidth", [&](const Json& v, const char* n) { t.endWidth_set(ReadFloat(v, n)); });
    Field(f, "startColor", [&](const Json& v, const char* n) { t.startColor_set(ColorFromJson(v, n)); });
    Field(f, "endColor", [&](const Json& v, const char* n) { t.endColor_set(ColorFromJson(v, n)); });
    Field(f, "minVertexDistance", [&](const Json& v, const char* n) { t.minVertexDistance_set(ReadFloat(v, n)); });
    Field(f, "emitting", [&](const Json& v, const char* n) { t.emitting_set(ReadBool(v, n)); });
}

void ReadCamera(Camera& c, const ComponentFields& f) {
    Field(f, "fieldOfView", [&](const Json& v, const char* n) { c.fieldOfView_set(ReadFloat(v, n)); });
    Field(f, "nearClipPlane", [&](const Json& v, const char* n) { c.nearClipPlane_set(ReadFloat(v, n)); });
    Field(f, "farClipPlane", [&](const Json& v, const char* n) { c.farClipPlane_set(ReadFloat(v, n)); });
    Field(f, "orthographic", [&](const Json& v, const char* n) { c.orthographic_set(ReadBool(v, n)); });
    Field(f, "orthographicSize", [&](const Json& v, const char* n) { c.orthographicSize_set(ReadFloat(v, n)); });
    // Sets both ends of the gradient, so it must come before the two fields below. With a grey
    // "backgroundColor" and a blue "backgroundTop" the result is blue above and grey below; in the
    // reverse order the blue would be lost.
    Field(f, "backgroundColor", [&](const Json& v, const char* n) { c.background_set(Background::Solid(ColorFromJson(v, n))); });
    Field(f, "backgroundTop", [&](const Json& v, const char* n) {
        // The camera takes a background as a whole, so this copies the present one, changes one
        // end and sets it back, which keeps the other end.
        Background background = c.background();
        background.top = ColorFromJson(v, n);
        c.background_set(background);
    });
    Field(f, "backgroundBottom", [&](const Json& v, const char* n) {
        Background background = c.background();
        background.bottom = ColorFromJson(v, n);
        c.background_set(background);
    });
}

// The light's direction is not a template field here; only its colours and strength are.
void ReadLight(Light& l, const ComponentFields& f) {
    Field(f, "color", [&](const Json& v, const char* n) { l.color_set(ColorFromJson(v, n)); });
    Field(f, "intensity", [&](const Json& v, const char* n) { l.intensity_set(ReadFloat(v, n)); });
    Field(f, "ambient", [&](const Json& v, const char* n) { l.ambient_set(ColorFromJson(v, n)); });
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, const ComponentFields& f) {
        Field(f, "mesh", [&](const Json& v, const char* n) { r.mesh_set(MeshFromFields(f.Nested(v, n))); });
        ReadMaterial(r, f);
    });
    registry.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, const ComponentFields& f) {
        Field(f, "color", [&](const Json& v, const char* n) { r.color_set(ColorFromJson(v, n)); });
    });
    registry.Register<TrailRenderer>("TrailRenderer", &ReadTrail);
    registry.Register<ParticleSystem>("ParticleSystem", &ReadParticles);
    registry.Register<Camera>("Camera", &ReadCamera);
    registry.Register<Light>("Light", &ReadLight);
}

}  // namespace Engine
