// What each side of a new contact hears: the point, the normal towards it and the velocity
// relative to the other, whichever of the two the physics world lists first; and nothing once
// its object went inactive during the same report.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

/// Keeps every collision its object hears, with its own body's velocity at that moment.
class CollisionLog final : public Behaviour {
public:
    struct Entry {
        glm::vec3 point;
        glm::vec3 normal;
        glm::vec3 relativeVelocity;
        glm::vec3 ownVelocity;
    };
    std::vector<Entry> heard;
    GameObject* deactivateOnContact = nullptr;

    void OnCollisionEnter(const Collision& collision) override {
        const RigidBody* body = gameObject().GetComponent<RigidBody>();
        heard.push_back({collision.point(), collision.normal(), collision.relativeVelocity(),
                         body != nullptr ? body->velocity() : glm::vec3(0.0f)});
        if (deactivateOnContact != nullptr) {
            deactivateOnContact->SetActive(false);
        }
    }
};

class ContactReportTest : public Testing::EngineFixture {
protected:
    ContactReportTest() { PhysicsSystem::Of(runtime()).world().gravity_set({0.0f, -30.0f, 0.0f}); }

    GameObject& MakeBall(const glm::vec3& at) {
        auto& object = scene().CreateGameObject("Ball");
        object.transform().position_set(at);
        object.AddComponent<RigidBody>();
        object.AddComponent<SphereCollider>().restitution_set(0.8f);
        object.AddComponent<CollisionLog>();
        return object;
    }
    GameObject& MakePad(const glm::vec3& at = glm::vec3(0.0f)) {
        auto& object = scene().CreateGameObject("Pad");
        object.transform().position_set(at);
        object.AddComponent<BoxCollider>().size_set({4.0f, 0.5f, 4.0f});
        object.AddComponent<CollisionLog>();
        return object;
    }
    static CollisionLog& LogOf(GameObject& object) { return *object.GetComponent<CollisionLog>(); }
    void FramesUntilHeard(GameObject& ball) {
        for (int i = 0; i < 120 && LogOf(ball).heard.empty(); ++i) {
            RunFrames(1, time().fixedDeltaTime());
        }
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

enum class Making { PadFirst, BallFirst, BallRejoinedAfterThePad };

// The world lists the pair of a contact in the order its colliders joined, and the report sorts
// it by address. A ball made first that leaves and joins again after the pad (its collider
// likely back in the memory it had) makes the two orders disagree; each side must still hear
// the normal pointing towards itself.
TEST_F(ContactReportTest, BothSidesHearThePointTheirNormalAndTheirRelativeVelocityInAnyOrder) {
    float x = 0.0f;
    for (const Making making : {Making::PadFirst, Making::BallFirst, Making::BallRejoinedAfterThePad}) {
        SCOPED_TRACE(static_cast<int>(making));
        const glm::vec3 place(x += 20.0f, 0.0f, 0.0f);  // earlier pairs bounce on, far away
        GameObject* pad = making == Making::PadFirst ? &MakePad(place) : nullptr;
        GameObject& ball = MakeBall(place + glm::vec3(1.0f, 2.0f, -1.0f));
        if (pad == nullptr) pad = &MakePad(place);
        if (making == Making::BallRejoinedAfterThePad) {
            ball.SetActive(false);
            ball.SetActive(true);
        }
        FramesUntilHeard(ball);

        ASSERT_EQ(LogOf(ball).heard.size(), 1u);
        ASSERT_EQ(LogOf(*pad).heard.size(), 1u);
        const CollisionLog::Entry& onBall = LogOf(ball).heard[0];
        const CollisionLog::Entry& onPad = LogOf(*pad).heard[0];
        ExpectNear(onBall.point, place + glm::vec3(1.0f, 0.25f, -1.0f), 0.1f, "the point under the ball");
        ExpectNear(onPad.point, onBall.point, 1e-5f, "one point for both sides");
        EXPECT_GT(onBall.normal.y, 0.9f) << "towards the ball";
        EXPECT_LT(onPad.normal.y, -0.9f) << "towards the pad";
        ASSERT_GT(glm::length(onBall.ownVelocity), 1.0f);
        ExpectNear(onBall.relativeVelocity, onBall.ownVelocity, 1e-5f, "the ball against the still pad");
        ExpectNear(onPad.relativeVelocity, -onBall.ownVelocity, 1e-5f, "the still pad against the ball");
    }
}

TEST_F(ContactReportTest, ASideMadeInactiveByTheOthersHandlerHearsNothing) {
    GameObject& pad = MakePad();
    GameObject& ball = MakeBall({0.0f, 1.5f, 0.0f});
    LogOf(ball).deactivateOnContact = &pad;
    LogOf(pad).deactivateOnContact = &ball;
    for (int i = 0; i < 120 && LogOf(ball).heard.empty() && LogOf(pad).heard.empty(); ++i) {
        RunFrames(1, time().fixedDeltaTime());
    }
    EXPECT_EQ(LogOf(ball).heard.size() + LogOf(pad).heard.size(), 1u)
        << "whichever hears first turns the other off before it hears";
}

}  // namespace
