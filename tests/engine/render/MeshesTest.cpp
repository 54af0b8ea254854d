/*
 * Checks the generated shapes as geometry, with no graphics context: extents, triangle counts,
 * winding and rejected parameters. The shape tests read vertices, bounds or counts from meshes
 * that Meshes returns, and pass several of them to one shared winding check. The last test builds
 * Mesh objects directly to pin down index validation, version and id.
 */
#include "engine/render/Meshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Mesh;
using Engine::Meshes;

// Every triangle must wind counter-clockwise about the normals of its corners, or back-face
// culling hides the shape's outside.
void ExpectOutwardWinding(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        const glm::vec3 n = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
        // The sum needs no normalising because just the sign of the dot product matters. The
        // comparison is strict, so a triangle with no area fails too: its cross product is zero.
        const glm::vec3 corners = v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal;
        ASSERT_GT(glm::dot(n, corners), 0.0f) << "triangle " << t / 3;
    }
}

TEST(Meshes, RingSegmentStaysWithinItsRadiiSpanAndThickness) {
    // The span runs from 30 to 30 + 60 = 90 degrees, and a thickness of 0.5 centred on y = 0 puts
    // the vertices at y = 0.25 or -0.25. Both angles are far from 180, where atan2 would wrap.
    const auto mesh = Meshes::RingSegment({.innerRadius = 1.0f, .outerRadius = 2.5f, .startAngle = 30.0f,
                                           .spanAngle = 60.0f, .thickness = 0.5f});
    ASSERT_GT(mesh->triangleCount(), 0);
    for (const auto& vertex : mesh->vertices()) {
        const float radius = std::hypot(vertex.position.x, vertex.position.z);
        EXPECT_GE(radius, 1.0f - 1e-4f);
        EXPECT_LE(radius, 2.5f + 1e-4f);
        EXPECT_NEAR(std::abs(vertex.position.y), 0.25f, 1e-5f);
        // Angle about +Y from +X toward -Z.
        const float angle = glm::degrees(std::atan2(-vertex.position.z, vertex.position.x));
        EXPECT_GE(angle, 30.0f - 1e-3f);
        EXPECT_LE(angle, 90.0f + 1e-3f);
    }
    ExpectOutwardWinding(*mesh);
}

TEST(Meshes, FullRingHasNoEndCapsAndAllShapesWindOutward) {
    // 355 / 5 gives 71 facets and 360 / 5 gives 72. The extra facet adds 8 triangles and the
    // missing caps remove 4, so the full ring has 4 more.
    const auto partial = Meshes::RingSegment({.spanAngle = 355.0f, .facetAngle = 5.0f});
    const auto full = Meshes::RingSegment({.spanAngle = 360.0f, .facetAngle = 5.0f});
    // One more facet of four quads, minus the two end caps.
    EXPECT_EQ(full->triangleCount(), partial->triangleCount() + 8 - 4);
    ExpectOutwardWinding(*full);
    ExpectOutwardWinding(*Meshes::Sphere(1.0f, 12, 8));
    ExpectOutwardWinding(*Meshes::Box({1.0f, 2.0f, 3.0f}));
    ExpectOutwardWinding(*Meshes::Quad());
    // With an inner radius of zero the inner edge shrinks to a point, and any zero-area triangle
    // left there would fail the strict winding check.
    ExpectOutwardWinding(*Meshes::RingSegment({.innerRadius = 0.0f, .spanAngle = 45.0f}));
}

TEST(Meshes, ShapesHaveTheirSize) {
    EXPECT_EQ(Meshes::Box({1.0f, 2.0f, 3.0f})->bounds().size(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Meshes::Quad(2.0f, 4.0f)->bounds().size(), glm::vec3(2.0f, 4.0f, 0.0f));
    const auto sphere = Meshes::Sphere(0.5f);
    for (const auto& vertex : sphere->vertices()) {
        EXPECT_NEAR(glm::length(vertex.position), 0.5f, 1e-5f);
    }
}

TEST(Meshes, BadShapesNameTheField) {
    struct Case {
        Engine::RingSegmentShape shape;
        const char* field;
    };
    // Fields not named in a case keep their defaults, and the message must equal the field name
    // exactly. The value 1e-30 is positive but would ask for an absurd number of facets, and NaN
    // makes ordinary comparisons false, so a plain "too small" test would let it through.
    const Case cases[] = {
        {{.innerRadius = -1.0f}, "innerRadius"},
        {{.innerRadius = 2.0f, .outerRadius = 2.0f}, "outerRadius"},
        {{.spanAngle = 0.0f}, "spanAngle"},
        {{.spanAngle = 361.0f}, "spanAngle"},
        {{.thickness = 0.0f}, "thickness"},
        {{.facetAngle = -1.0f}, "facetAngle"},
        {{.facetAngle = 1e-30f}, "facetAngle"},
        {{.outerRadius = std::nanf("")}, "outerRadius"},
    };
    for (const Case& c : cases) {
        try {
            Meshes::RingSegment(c.shape);
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.field);
        }
    }
    EXPECT_THROW(Meshes::Sphere(0.0f), std::invalid_argument);
    // One call has a huge first count and the next a huge second count, so a limit on just one of
    // them would fail.
    EXPECT_THROW(Meshes::Sphere(1.0f, 513, 16), std::invalid_argument);
    EXPECT_THROW(Meshes::Sphere(1.0f, 24, 100000), std::invalid_argument);
    EXPECT_THROW(Meshes::Box({1.0f, 0.0f, 1.0f}), std::invalid_argument);
}

TEST(Mesh, RejectsIndicesThatNameNoVertex) {
    std::vector<Engine::Vertex> three(3);
    // Three vertices allow indices 0 to 2, so 3 is out of range. The next line has valid indices,
    // but two of them do not make a whole triangle.
    EXPECT_THROW(Mesh(three, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, {0, 1}), std::invalid_argument);
    Mesh mesh(three, {0, 1, 2});
    const auto version = mesh.version();
    mesh.Set(three, {2, 1, 0});
    // Set keeps the object but raises its version, while a copy gets an id of its own, so the pair
    // tells changed or distinct geometry apart.
    EXPECT_GT(mesh.version(), version);
    EXPECT_NE(Mesh(mesh).id(), mesh.id());
}

}  // namespace
