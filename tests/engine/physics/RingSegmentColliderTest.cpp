/*
 * Builds a ring slice from a template and probes its convex collider with rays cast straight down.
 * The expected hull is computed from the template's own numbers, so mesh, collider and probes all
 * describe one slice. A second group feeds in unusable slices, which have to fail while the
 * template is parsed.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <stdexcept>

#include "engine/core/Template.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RingSegmentHull.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// One piece: its mesh and its collider written with the same numbers.
const char* kPiece = R"({
  "name": "Piece",
  "components": [
    { "type": "MeshRenderer", "fields": { "mesh": { "shape": "RingSegment", "innerRadius": 0.8, "outerRadius": 2.4,
                                                    "startAngle": 60, "spanAngle": 30, "thickness": 0.4 } } },
    { "type": "ConvexCollider", "fields": { "ringSegment": { "shape": "RingSegment", "innerRadius": 0.8,
        "outerRadius": 2.4, "startAngle": 60, "spanAngle": 30, "thickness": 0.4 } } } ]
})";

// Angles turn from +x towards -z, so 90 degrees at radius 1 gives (0, 5, -1). From height 5 a ray
// of length 10 ends at -5, well past the piece.
glm::vec3 Above(float degrees, float radius) {
    const float a = glm::radians(degrees);
    return {std::cos(a) * radius, 5.0f, -std::sin(a) * radius};
}

class RingSegmentCollider : public Testing::EngineFixture {};

TEST_F(RingSegmentCollider, APieceColliderCoversItsMeshSliceAndNothingElse) {
    Engine::PhysicsSystem::Of(runtime());
    Engine::GameObject& piece = scene().Instantiate(*Engine::Template::Parse(kPiece, "Prefabs/Piece.json"));
    auto* collider = piece.GetComponent<Engine::ConvexCollider>();
    // Arcs cut into facets of the mesh's 5 degrees: 30 / 5 = 6 steps.
    EXPECT_EQ(collider->points(), Engine::RingSegmentHull(0.8f, 2.4f, 0.4f, 60.0f, 90.0f, 6));
    Step();

    struct Probe {
        float degrees;
        float radius;
        bool hits;
    };
    // The slice spans 60 to 90 degrees and radii 0.8 to 2.4. A convex hull closes the inner arc
    // with a chord, which at 75 degrees lies at 0.8 * cos 15, about 0.77, so the inner miss is
    // placed at 0.6.
    const Probe probes[] = {{75, 1.6f, true}, {61, 2.3f, true}, {89, 0.9f, true},
                            {95, 1.6f, false}, {55, 1.6f, false}, {75, 0.6f, false}, {75, 2.6f, false}};
    for (const Probe& p : probes) {
        Engine::RaycastHit hit;
        const bool hits = Engine::Physics::Raycast(Above(p.degrees, p.radius), {0, -1, 0}, hit, 10.0f);
        EXPECT_EQ(hits, p.hits) << p.degrees << " degrees, radius " << p.radius;
        // The hit point is read only after a real, expected hit; a mismatch has already been
        // reported above.
        if (hits && p.hits) {
            EXPECT_NEAR(hit.point.y, 0.2f, 0.05f);  // the top face, within Bullet's 0.04 hull margin
        }
    }
}

TEST_F(RingSegmentCollider, ASliceThatIsNotConvexOrNotARingIsRefused) {
    // In order: a span beyond a half turn, radii the wrong way round, no thickness, a misspelt key
    // and another shape.
    const char* bad[] = {R"({"spanAngle": 200})", R"({"innerRadius": 2, "outerRadius": 1})",
                         R"({"thickness": 0})", R"({"outerRadus": 3})", R"({"shape": "Box"})"};
    for (const char* ring : bad) {
        const std::string text = std::string(R"({"components": [{"type": "ConvexCollider", "fields": {"ringSegment": )") +
                                 ring + "}}]}";
        EXPECT_THROW(Engine::Template::Parse(text, "Prefabs/Bad.json"), std::invalid_argument) << ring;
    }
}

}  // namespace
