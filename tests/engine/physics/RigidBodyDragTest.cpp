/*
 * Reads linear and angular drag for a rigid body from a template, then checks that both velocities
 * decay exponentially over simulated frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace {

class RigidBodyDrag : public Testing::EngineFixture {};

TEST_F(RigidBodyDrag, DragFromATemplateSlowsTheBodyAsEToTheMinusDragTimesTime) {
    Engine::PhysicsSystem::Of(runtime());
    auto ball = Engine::Template::Parse(R"({"name": "Ball", "components": [
        {"type": "RigidBody", "fields": {"useGravity": false, "drag": 1, "angularDrag": 2}},
        {"type": "SphereCollider", "fields": {"radius": 0.25}} ]})", "Prefabs/Ball.json");
    auto* body = scene().Instantiate(*ball).GetComponent<Engine::RigidBody>();
    EXPECT_FLOAT_EQ(body->drag(), 1.0f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 2.0f);
    body->velocity_set({10, 0, 0});
    body->angularVelocity_set({0, 5, 0});

    RunFrames(60);  // one second

    // Drag 1 over one second leaves 10 * e^-1, about 3.68, and angular drag 2 leaves 5 * e^-2,
    // about 0.68. The tolerances allow for decay applied in steps.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::exp(-1.0f), 0.1f);
    EXPECT_NEAR(body->angularVelocity().y, 5.0f * std::exp(-2.0f), 0.05f);
    EXPECT_THROW(body->drag_set(-1.0f), std::invalid_argument);
}

}  // namespace
