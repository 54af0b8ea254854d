/*
 * Instantiates one parsed fragment twelve times around a ring, pushes each copy along its own
 * forward axis before any physics step, then steps once. The velocities and displacements must
 * point outward, which needs the placement passed to Instantiate to have reached the body by the
 * time the force is applied.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace {

// A fragment of an exploding pad: placed on the ring and turned to face outward, then pushed
// along its own forward axis at once, as the pad's explosion does.
const char* kFragment = R"({
  "name": "Fragment",
  "components": [ { "type": "RigidBody", "fields": { "mass": 1, "useGravity": false } },
                  { "type": "SphereCollider", "fields": { "radius": 0.2 } } ]
})";

class TemplatePlacement : public Testing::EngineFixture {};

TEST_F(TemplatePlacement, FragmentsPushedInTheirOwnFrameRightAfterCreationGoOutward) {
    Engine::PhysicsSystem::Of(runtime());
    auto fragment = Engine::Template::Parse(kFragment, "Prefabs/Fragment.json");
    struct Placed {
        Engine::RigidBody* body;
        glm::vec3 start;
        glm::vec3 outward;
    };
    std::vector<Placed> placed;
    // For i = 3 the angle is 90 degrees, outward is (1, 0, 0) and start is (2, 10, 0).
    for (int i = 0; i < 12; ++i) {
        const float angle = glm::radians(30.0f * i);
        const glm::vec3 outward(std::sin(angle), 0.0f, std::cos(angle));
        const glm::vec3 start = outward * 2.0f + glm::vec3(0, 10, 0);
        const glm::quat facing = glm::angleAxis(angle, glm::vec3(0, 1, 0));  // local +z turned outward
        Engine::GameObject& object = scene().Instantiate(*fragment, start, facing);
        auto* body = object.GetComponent<Engine::RigidBody>();
        body->AddRelativeForce({0, 0, 5}, Engine::ForceMode::Impulse);
        placed.push_back({body, start, outward});
    }
    Step();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const glm::vec3 velocity = p.body->velocity();
        // A cosine of 0.999 allows about 2.6 degrees of error, far less than the 30 degrees
        // between neighbours.
        EXPECT_GT(glm::dot(glm::normalize(velocity), p.outward), 0.999f) << "fragment " << i;
        const glm::vec3 moved = p.body->transform().position() - p.start;
        // An impulse of 5 on mass 1 gives speed 5, so a step under 0.04 s moves less than 0.2. A
        // body left at the origin would be about 10.2 away from its start.
        EXPECT_LT(glm::length(moved), 0.2f) << "fragment " << i << " swept from elsewhere";
        EXPECT_GT(glm::dot(moved, p.outward), 0.0f) << "fragment " << i;
    }
}

}  // namespace
