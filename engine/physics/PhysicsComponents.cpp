#include "engine/physics/PhysicsComponents.h"

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/JsonNumber.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Ballistic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderJson.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Quotes the value as JSON, so a string is told apart from a number: a mass of "2" gives: mass:
// expected a number, got "2".
[[noreturn]] void Bad(const char* field, const char* expected, const Json& value) {
    throw std::invalid_argument(fmt::format("{0}: expected {1}, got {2}", field, expected, value.dump()));
}

float ReadFloat(const Json& value, const char* field) {
    if (!value.is_number()) {
        Bad(field, "a number", value);
    }
    const auto number = JsonNumberAs<float>(value);
    if (!number) Bad(field, JsonNumberWanted<float>().c_str(), value);
    return *number;
}

// The length has to match exactly: [1, 2] for a 3D vector is refused rather than filled up with a
// zero. The message knows only sizes 3 and 2, so another N would need its own text.
template <int N>
glm::vec<N, float> ReadVec(const Json& value, const char* field) {
    if (!value.is_array() || value.size() != N) {
        Bad(field, N == 3 ? "an array of 3 numbers" : "an array of 2 numbers", value);
    }
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        // A bad element is reported under the field's name and without its index, so [1, "x", 3]
        // in "center" complains about center and "x".
        out[i] = ReadFloat(value[static_cast<std::size_t>(i)], field);
    }
    return out;
}

// An empty array passes and yields no points, so it is left to points_set to judge whether there
// are enough.
template <int N>
std::vector<glm::vec<N, float>> ReadPoints(const Json& value, const char* field) {
    if (!value.is_array()) {
        Bad(field, "an array of points", value);
    }
    std::vector<glm::vec<N, float>> points;
    for (const auto& point : value) {
        points.push_back(ReadVec<N>(point, field));
    }
    return points;
}

// Numbers do not stand in for booleans: 0 and 1 are refused.
bool ReadBool(const Json& value, const char* field) {
    if (!value.is_boolean()) {
        Bad(field, "true or false", value);
    }
    return value.get<bool>();
}

// Setters run in the order listed here, not in the order of the JSON. If one value is refused, the
// setters before it have already taken effect on the component.
void ReadCollider(Collider& c, const ComponentFields& f) {
    Field(f, "isTrigger", [&](const Json& v, const char* n) { c.isTrigger_set(ReadBool(v, n)); });
    Field(f, "center", [&](const Json& v, const char* n) { c.center_set(ReadVec<3>(v, n)); });
    Field(f, "friction", [&](const Json& v, const char* n) { c.friction_set(ReadFloat(v, n)); });
    Field(f, "restitution", [&](const Json& v, const char* n) { c.restitution_set(ReadFloat(v, n)); });
    Field(f, "rollingFriction", [&](const Json& v, const char* n) { c.rollingFriction_set(ReadFloat(v, n)); });
}

void ReadCollider2D(Collider2D& c, const ComponentFields& f) {
    Field(f, "isTrigger", [&](const Json& v, const char* n) { c.isTrigger_set(ReadBool(v, n)); });
    Field(f, "offset", [&](const Json& v, const char* n) { c.offset_set(ReadVec<2>(v, n)); });
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody>("RigidBody", [](RigidBody& b, const ComponentFields& f) {
        Field(f, "mass", [&](const Json& v, const char* n) { b.mass_set(ReadFloat(v, n)); });
        Field(f, "useGravity", [&](const Json& v, const char* n) { b.useGravity_set(ReadBool(v, n)); });
        Field(f, "isKinematic", [&](const Json& v, const char* n) { b.isKinematic_set(ReadBool(v, n)); });
        Field(f, "drag", [&](const Json& v, const char* n) { b.drag_set(ReadFloat(v, n)); });
        Field(f, "angularDrag", [&](const Json& v, const char* n) { b.angularDrag_set(ReadFloat(v, n)); });
    });
    registry.Register<Ballistic>("Ballistic", [](Ballistic& b, const ComponentFields& f) {
        Field(f, "mass", [&](const Json& v, const char* n) { b.mass_set(ReadFloat(v, n)); });
        Field(f, "useGravity", [&](const Json& v, const char* n) { b.useGravity_set(ReadBool(v, n)); });
        Field(f, "drag", [&](const Json& v, const char* n) { b.drag_set(ReadFloat(v, n)); });
        Field(f, "angularDrag", [&](const Json& v, const char* n) { b.angularDrag_set(ReadFloat(v, n)); });
    });
    registry.Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const ComponentFields& f) {
        ReadCollider(c, f);
        Field(f, "radius", [&](const Json& v, const char* n) { c.radius_set(ReadFloat(v, n)); });
    });
    registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const ComponentFields& f) {
        ReadCollider(c, f);
        Field(f, "size", [&](const Json& v, const char* n) { c.size_set(ReadVec<3>(v, n)); });
    });
    registry.Register<ConvexCollider>("ConvexCollider", [](ConvexCollider& c, const ComponentFields& f) {
        ReadCollider(c, f);
        Field(f, "points", [&](const Json& v, const char* n) { c.points_set(ReadPoints<3>(v, n)); });
        Field(f, "ringSegment", [&](const Json& v, const char* n) { c.ringSegment_set(RingSegmentFromFields(f.Nested(v, n))); });
    });
    registry.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const ComponentFields& f) {
        ReadCollider2D(c, f);
        Field(f, "radius", [&](const Json& v, const char* n) { c.radius_set(ReadFloat(v, n)); });
    });
    registry.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const ComponentFields& f) {
        ReadCollider2D(c, f);
        Field(f, "size", [&](const Json& v, const char* n) { c.size_set(ReadVec<2>(v, n)); });
    });
    registry.Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, const ComponentFields& f) {
        ReadCollider2D(c, f);
        Field(f, "points", [&](const Json& v, const char* n) { c.points_set(ReadPoints<2>(v, n)); });
    });
}

}  // namespace Engine
