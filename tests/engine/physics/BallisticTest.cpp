#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <string>

#include "engine/core/Template.h"
#include "engine/physics/Ballistic.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/EngineFixture.h"

namespace {

class BallisticTest : public Testing::EngineFixture {};

struct Flight {
    const char* what;
    const char* fields;  // the same for both bodies
    glm::vec3 push;      // in the body's own frame, over the first step
    Engine::ForceMode mode;
    glm::vec3 spin;
};

// A collider-less rigid body and a ballistic one, placed and pushed alike, stay together for a
// fragment's whole flight.
TEST_F(BallisticTest, MovesAsARigidBodyWithNoColliderDoes) {
    Engine::PhysicsSystem::Of(runtime());
    const Flight flights[] = {
        {"a fragment's push and spin", R"({"mass": 1})", {0, 0, -600}, Engine::ForceMode::Force, {4, -7, 3}},
        {"a heavier body", R"({"mass": 2.5})", {0, 0, -600}, Engine::ForceMode::Force, {0, 9, 0}},
        {"an impulse", R"({"mass": 1})", {3, 2, -1}, Engine::ForceMode::Impulse, {0, 0, 0}},
        {"no gravity, with drag", R"({"useGravity": false, "drag": 1.5, "angularDrag": 2})", {200, 0, 0},
         Engine::ForceMode::Force, {0, 0, 10}},
        {"a spin past the most a step turns", R"({"mass": 1})", {0, 0, 0}, Engine::ForceMode::Force, {0, 80, 0}},
    };
    const glm::vec3 start(1.0f, 4.0f, -2.0f);
    const glm::quat facing = glm::angleAxis(glm::radians(-67.5f), glm::vec3(0, 1, 0));
    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.what);
        auto make = [&](const char* type) {
            auto prefab = Engine::Template::Parse(
                fmt::format(R"({{"name": "{0}", "components": [{{"type": "{0}", "fields": {1}}}]}})", type, flight.fields),
                "Prefabs/Shard.json");
            return &scene().Instantiate(*prefab, start, facing);
        };
        Engine::GameObject* simulated = make("RigidBody");
        Engine::GameObject* ballistic = make("Ballistic");
        auto* body = simulated->GetComponent<Engine::RigidBody>();
        auto* flyer = ballistic->GetComponent<Engine::Ballistic>();
        ASSERT_NE(flyer, nullptr);
        body->AddRelativeForce(flight.push, flight.mode);
        flyer->AddRelativeForce(flight.push, flight.mode);
        body->angularVelocity_set(flight.spin);
        flyer->angularVelocity_set(flight.spin);
        for (int frame = 1; frame <= 54; ++frame) {
            RunFrames(1);
            const glm::vec3 apart = ballistic->transform().position() - simulated->transform().position();
            ASSERT_LT(glm::length(apart), 1e-3f) << "frame " << frame;
            ASSERT_GT(std::abs(glm::dot(ballistic->transform().rotation(), simulated->transform().rotation())), 1.0f - 1e-5f)
                << "frame " << frame;
        }
        EXPECT_GT(glm::length(ballistic->transform().position() - start), 0.1f);  // it did fly
        EXPECT_LT(glm::length(flyer->velocity() - body->velocity()), 1e-3f);
        scene().DestroyImmediate(*simulated);
        scene().DestroyImmediate(*ballistic);
    }
}

TEST_F(BallisticTest, StopsForReuseAndRefusesBadSettings) {
    Engine::PhysicsSystem::Of(runtime());
    auto prefab = Engine::Template::Parse(R"({"name": "Shard", "components": [{"type": "Ballistic"}]})", "Prefabs/Shard.json");
    Engine::GameObject& shard = scene().Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    auto* flyer = shard.GetComponent<Engine::Ballistic>();
    flyer->AddForce({0, 0, 600});
    flyer->angularVelocity_set({0, 5, 0});
    flyer->Stop();
    flyer->useGravity_set(false);
    RunFrames(10);
    EXPECT_EQ(shard.transform().position(), glm::vec3(0.0f));  // the pending push went too
    EXPECT_EQ(shard.transform().rotation(), glm::quat(1, 0, 0, 0));

    for (const char* fields : {R"({"mass": 0})", R"({"mass": -1})", R"({"drag": -0.5})", R"({"angularDrag": -2})"}) {
        SCOPED_TRACE(fields);
        const std::string text = fmt::format(R"({{"name": "Shard", "components": [{{"type": "Ballistic", "fields": {0}}}]}})", fields);
        try {
            Engine::Template::Parse(text, "Prefabs/Bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Prefabs/Bad.json"), std::string::npos) << message;
            EXPECT_TRUE(message.find("mass") != std::string::npos || message.find("rag") != std::string::npos) << message;
        }
    }
}

}  // namespace
