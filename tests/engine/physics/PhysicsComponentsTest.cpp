/*
 * Runs the 3D physics components inside a real scene and checks what game code would notice: where
 * nodes end up, what handlers hear, and what ray and box queries find. The fixture builds balls,
 * static pads and kinematic rings, and most balls carry a probe that keeps the contacts they hear.
 * A typical test places objects, runs frames of one physics step each, and then reads the nodes,
 * bodies and probes. Queries answer from the last step, so a frame is run between moving something
 * and asking for it.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace Engine;

/// Notes every contact its object hears.
class ContactProbe final : public Behaviour {
public:
    // The tag is copied as text and outlives the other object, while the two pointers do not:
    // follow them only as long as that object exists. The normal stays zero for triggers.
    struct Heard {
        bool trigger;
        Collider* other;
        std::string otherTag;
        RigidBody* otherBody;
        glm::vec3 normal;
    };
    std::vector<Heard> heard;

    // Counts either the trigger entries or the solid contacts, depending on the flag.
    int Count(bool trigger) const {
        int n = 0;
        for (const auto& h : heard) {
            n += h.trigger == trigger ? 1 : 0;
        }
        return n;
    }

    void OnCollisionEnter(const Collision& collision) override {
        heard.push_back({false, &collision.collider(), collision.gameObject().tag(), collision.rigidbody(),
                         collision.normal()});
    }
    void OnTriggerEnter(Collider& other) override {
        heard.push_back({true, &other, other.tag(), other.attachedRigidbody(), glm::vec3(0.0f)});
    }
};

class PhysicsComponentsTest : public Testing::EngineFixture {
protected:
    // Strong gravity keeps the falls short. With 60 steps a second, a ball drops about 3.75 m in
    // 30 frames, which is what the frame counts below have to allow for.
    PhysicsComponentsTest() { PhysicsSystem::Of(runtime()).world().gravity_set({0.0f, -30.0f, 0.0f}); }

    // Plain pointers into the scene; they dangle once the object is destroyed.
    struct Ball {
        GameObject* object;
        RigidBody* body;
        SphereCollider* collider;
        ContactProbe* probe;
    };

    // The ball keeps the default radius of 0.5, so at rest on a pad its centre is 0.5 above the
    // pad's top.
    Ball MakeBall(const glm::vec3& at) {
        auto& object = scene().CreateGameObject("Ball");
        object.tag_set("Player");
        object.transform().position_set(at);
        auto& body = object.AddComponent<RigidBody>();
        auto& collider = object.AddComponent<SphereCollider>();
        auto& probe = object.AddComponent<ContactProbe>();
        return {&object, &body, &collider, &probe};
    }

    // The pad has no body and so stands still, and those who touch it hear a null body. Its top is
    // 0.25 above the given height, so a ball on a pad at y = 0 rests at 0.75.
    BoxCollider& MakePad(const glm::vec3& at, const std::string& tag = "SafePiece") {
        auto& object = scene().CreateGameObject("Pad");
        object.tag_set(tag);
        object.transform().position_set(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.size_set({4.0f, 0.5f, 4.0f});
        return box;
    }

    /// A ring of `pieces` convex pieces around the y axis (a gap where the rest of twelve would
    /// be), on a kinematic body; the pieces are named "<name>/<index>".
    RigidBody& MakeRing(const std::string& name, int pieces, Transform* parent = nullptr) {
        auto& ring = scene().CreateGameObject(name, parent);
        auto& body = ring.AddComponent<RigidBody>();
        body.isKinematic_set(true);
        const float pi = std::numbers::pi_v<float>;
        for (int i = 0; i < pieces; ++i) {
            auto& piece = scene().CreateGameObject(name + "/" + std::to_string(i), &ring.transform());
            piece.tag_set("SafePiece");
            // Each piece is turned by a further 30 degrees. With 12 pieces the ring closes; with 9
            // a gap of 90 degrees is left.
            piece.transform().localRotation_set(glm::angleAxis(2.0f * pi * i / 12.0f, glm::vec3(0, 1, 0)));
            auto& hull = piece.AddComponent<ConvexCollider>();
            const float a = pi / 12.0f;  // half a piece
            std::vector<glm::vec3> points;
            // Two radii, two heights and two angles give the eight corners of a wedge. Its inner
            // and outer faces are flat, so halfway along the piece the outer face is 4 * cos(15°)
            // = 3.86 from the axis, not 4.
            for (const float r : {1.0f, 4.0f}) {
                for (const float y : {-0.25f, 0.25f}) {
                    points.push_back({r * std::cos(-a), y, r * std::sin(-a)});
                    points.push_back({r * std::cos(a), y, r * std::sin(a)});
                }
            }
            hull.points_set(points);
            hull.friction_set(1.0f);
        }
        return body;
    }

    /// Runs whole frames of one physics step each.
    void Frames(int count) { RunFrames(count, time().fixedDeltaTime()); }
};

TEST_F(PhysicsComponentsTest, SphereFallsOntoABoxReboundsAndBothSidesHearItOnce) {
    auto& pad = MakePad({0, 0, 0});
    auto& padProbe = pad.gameObject().AddComponent<ContactProbe>();
    Ball ball = MakeBall({0, 3, 0});
    ball.collider->restitution_set(0.8f);

    float lowest = 3.0f;
    bool rose = false;
    // The loop stops at the first rebound, before a second landing could add another contact; the
    // probes are then expected to hold exactly one entry.
    for (int i = 0; i < 100 && !rose; ++i) {
        Frames(1);
        lowest = std::min(lowest, ball.object->transform().position().y);
        // A drop of 2.25 m ends at about 11.6 m/s, and a restitution of 0.8 sends the ball up at
        // about 9.3, well over the 2 asked for here.
        rose = !ball.probe->heard.empty() && ball.body->velocity().y > 2.0f;
    }
    EXPECT_TRUE(rose);
    // The lowest centre is the pad's top at 0.25 plus the radius of 0.5.
    EXPECT_NEAR(lowest, 0.75f, 0.1f) << "the node follows the body down to the pad";
    ASSERT_EQ(ball.probe->heard.size(), 1u);
    EXPECT_FALSE(ball.probe->heard[0].trigger);
    EXPECT_EQ(ball.probe->heard[0].other, &pad);
    EXPECT_EQ(ball.probe->heard[0].otherTag, "SafePiece");
    EXPECT_EQ(ball.probe->heard[0].otherBody, nullptr);
    EXPECT_GT(ball.probe->heard[0].normal.y, 0.9f) << "the normal points towards the receiver";
    ASSERT_EQ(padProbe.heard.size(), 1u);
    EXPECT_EQ(padProbe.heard[0].other, ball.collider);
    EXPECT_EQ(padProbe.heard[0].otherBody, ball.body);
    // Both sides hear the same contact with opposite normals, since each normal points towards the
    // one who hears it.
    EXPECT_LT(padProbe.heard[0].normal.y, -0.9f);
}

TEST_F(PhysicsComponentsTest, TriggerEntersOncePerEntryWhileTheBallStaysInside) {
    auto& zone = MakePad({0, 0, 0}, "PassZone");
    // The zone reaches 2 m from the origin each way. Without gravity the ball stays inside it, so
    // thirty frames may yield only the first entry.
    zone.size_set({4.0f, 4.0f, 4.0f});
    zone.isTrigger_set(true);
    Ball ball = MakeBall({0, 0, 0});
    ball.body->useGravity_set(false);

    Frames(30);
    ASSERT_EQ(ball.probe->Count(true), 1);
    EXPECT_EQ(ball.probe->heard[0].otherTag, "PassZone");
    EXPECT_EQ(ball.probe->Count(false), 0);

    ball.object->transform().position_set({0, 10, 0});  // the body jumps with its node
    // These frames let the simulation see the ball outside; only then does moving it back count as
    // a new entry.
    Frames(5);
    EXPECT_NEAR(ball.object->transform().position().y, 10.0f, 1e-3f);
    ball.object->transform().position_set({0, 0.5f, 0});
    Frames(5);
    EXPECT_EQ(ball.probe->Count(true), 2);
}

TEST_F(PhysicsComponentsTest, KinematicRingTurnedByItsNodeCarriesARestingSphere) {
    auto& ringBody = MakeRing("Ring", 12);
    auto& ring = ringBody.gameObject();
    const float pi = std::numbers::pi_v<float>;
    Ball ball = MakeBall({2.5f, 1.0f, 0.0f});
    // The ring's pieces have a friction of 1 as well. Friction is the only thing that can drag the
    // ball round, as the top of the ring is flat.
    ball.collider->friction_set(1.0f);
    ball.collider->rollingFriction_set(0.2f);
    // The ball starts 0.25 m above its resting height and needs some frames to settle before the
    // ring turns.
    Frames(40);
    ASSERT_GE(ball.probe->Count(false), 1);
    EXPECT_EQ(ball.probe->heard[0].otherBody, &ringBody);

    for (int i = 0; i < 90; ++i) {  // a quarter turn in 1.5 s
        // Only the node is turned. The kinematic body has to follow it with a real angular
        // velocity, or the ring would slip away under the ball.
        ring.transform().Rotate(glm::vec3(0, 1, 0), 1.0f, Space::World);
        Frames(1);
    }
    Frames(20);
    const glm::vec3 p = ball.object->transform().position();
    // A positive turn about y takes +x towards -z, hence the sign of z. The ball starts at angle 0
    // and ends near (0, y, -2.5), where atan2(2.5, 0) is a quarter turn.
    EXPECT_NEAR(std::atan2(-p.z, p.x), pi / 2.0f, 0.25f) << "the ball went round with the ring";
    EXPECT_GT(p.y, 0.5f) << "and stayed on it";
}

/// A kinematic pad at the origin, as a template's copy stands before the game places it.
struct KinematicPad {
    GameObject* object;
    RigidBody* body;
};

TEST_F(PhysicsComponentsTest, AKinematicBodyPlacedAfterCreationOrActivationJumpsThereAtRest) {
    const glm::quat quarterTurn = glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(0, 1, 0));
    // The pad hangs under a holder at the origin, so its local and world positions agree and can
    // be compared directly.
    const auto makePad = [&] {
        auto& holder = scene().CreateGameObject("Holder");
        auto& object = scene().CreateGameObject("Pad", &holder.transform());
        auto& body = object.AddComponent<RigidBody>();
        body.isKinematic_set(true);
        object.AddComponent<BoxCollider>().size_set({4.0f, 0.5f, 4.0f});
        return KinematicPad{&object, &body};
    };
    // Created, then put in its slot: 1 m up, turned a quarter; a ball rests there already.
    KinematicPad placed = makePad();
    // The body already exists when its node is moved. Taken as a motion, 1 m within a single step
    // would give a huge speed and fling the ball off.
    placed.object->transform().localPosition_set({0, 1, 0});
    placed.object->transform().localRotation_set(quarterTurn);
    // The pad's top will be at 1.25, so the ball rests at 1.75; it starts a hundredth above that.
    Ball ball = MakeBall({0, 1.76f, 0});
    Frames(1);
    EXPECT_LT(glm::length(placed.body->velocity()), 0.01f);
    EXPECT_LT(glm::length(placed.body->angularVelocity()), 0.01f);
    Frames(30);
    EXPECT_LT(glm::length(ball.body->velocity()), 0.5f) << "the ball was not thrown";
    EXPECT_NEAR(ball.object->transform().position().y, 1.75f, 0.05f);

    // A pooled pad switched on, then moved, jumps as well.
    placed.object->SetActive(false);
    Frames(1);
    placed.object->SetActive(true);
    // This move comes after activation but before the next step, so it counts as placing the pad,
    // not as moving it.
    placed.object->transform().localPosition_set({0, 1.2f, 0});
    Frames(1);
    EXPECT_LT(glm::length(placed.body->velocity()), 0.01f);

    // Once in place, moves of the node are swept (the body carries what it meets) unless the
    // caller teleports it.
    placed.object->transform().localPosition_set({0, 1.3f, 0});
    Frames(1);
    // Now the same kind of move is a motion: 0.1 m in one step, which at 60 steps a second is 6
    // m/s.
    EXPECT_NEAR(placed.body->velocity().y, 0.1f / time().fixedDeltaTime(), 0.01f);
    placed.body->Teleport({0, 9, 0}, glm::quat(1, 0, 0, 0));
    // Teleport writes the node at once, before any frame has run.
    EXPECT_EQ(placed.object->transform().position(), glm::vec3(0, 9, 0));
    Frames(1);
    EXPECT_LT(glm::length(placed.body->velocity()), 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    // The ray shows that the collider jumped along with the body: its top is at 9 + 0.25.
    EXPECT_NEAR(hit.point.y, 9.25f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, ALevelBuiltAgainPlaysTheSameWhateverCameBefore) {
    struct Played {
        std::vector<std::string> contacts;  ///< "frame:other" as the ball heard them
        glm::vec3 ball;
        glm::vec3 ballVelocity;
        std::vector<glm::vec3> fragments;
        bool operator==(const Played&) const = default;
    };
    // A tower of rings with gaps, turning under a bouncing ball, like the game's.
    const auto play = [&](int rings, int frames) {
        auto& tower = scene().CreateGameObject("Tower");
        for (int r = 0; r < rings; ++r) {
            // The piece counts go 9, 10, 11 and then start over, so the gaps differ from ring to
            // ring.
            auto& ring = MakeRing("Ring" + std::to_string(r), 9 + r % 3, &tower.transform());
            ring.transform().localPosition_set({0, -3.0f * static_cast<float>(r), 0});
            ring.transform().localRotation_set(glm::angleAxis(0.7f * static_cast<float>(r), glm::vec3(0, 1, 0)));
        }
        auto& floor = MakePad({0, -3.0f * static_cast<float>(rings), 0});  // the tower's foot
        floor.size_set({12.0f, 0.5f, 12.0f});
        // The tower is still unturned at the origin here, so the floor's position means the same
        // before and after it gets its parent. From then on it turns with the tower.
        floor.transform().parent_set(&tower.transform());
        Ball ball = MakeBall({2.5f, 1.5f, 0.3f});
        ball.collider->restitution_set(0.9f);
        ball.collider->friction_set(0.0f);  // bounces straight up, as the game's ball does
        std::vector<Transform*> fragments;  // loose pieces falling down the tower with it
        for (int i = 0; i < 8; ++i) {  // a heap that knocks about on the top ring
            const float angle = 1.4f + 0.1f * static_cast<float>(i % 3);
            // The heights differ by 1.05, a little more than a ball's diameter, so no two
            // fragments overlap at the start. The angles of 1.4, 1.5 and 1.6 put them slightly off
            // each other's centres, so they topple on landing.
            Ball fragment = MakeBall({2.5f * std::cos(angle), 1.2f + 1.05f * static_cast<float>(i), 2.5f * std::sin(angle)});
            // With this name, a contact with a fragment can be told from one with a ring in the
            // noted contacts.
            fragment.object->name_set("Fragment");
            fragments.push_back(&fragment.object->transform());
        }
        Played played;
        for (int f = 0; f < frames; ++f) {
            tower.transform().Rotate(glm::vec3(0, 1, 0), 1.0f, Space::World);
            Frames(1);
            // The names are read right after the frame, while the other objects still exist, and
            // the list is then cleared so that each contact is noted under its own frame number.
            for (const auto& heard : ball.probe->heard) {
                played.contacts.push_back(std::to_string(f) + ":" + heard.other->gameObject().name());
            }
            ball.probe->heard.clear();
        }
        played.ball = ball.object->transform().position();
        played.ballVelocity = ball.body->velocity();
        for (Transform* fragment : fragments) {
            // The position is taken before the fragment is destroyed on the next line. Nothing of
            // this run may stay in the scene, or the next run would start differently.
            played.fragments.push_back(fragment->position());
            scene().DestroyImmediate(fragment->gameObject());
        }
        scene().DestroyImmediate(*ball.object);
        scene().DestroyImmediate(tower);
        return played;
    };
    const Played first = play(4, 300);
    // Without contacts, the comparison below would hold for a run in which nothing happened.
    ASSERT_GE(first.contacts.size(), 3u) << "the ball bounced on the rings";
    play(7, 151);  // another level
    std::vector<std::unique_ptr<int[]>> unrelated;
    // The 39 blocks, from 37 to 1443 ints, stay allocated during the last run, so its objects are
    // likely to get other addresses. A result that depended on address order could then show up as
    // a difference.
    for (int i = 1; i < 40; ++i) {
        unrelated.push_back(std::make_unique<int[]>(static_cast<std::size_t>(i * 37)));
    }
    const Played again = play(4, 300);
    // These comparisons are exact, without a tolerance: a single different rounding early on would
    // grow over 300 frames of bouncing.
    EXPECT_EQ(again.contacts, first.contacts);
    EXPECT_EQ(again.ball, first.ball);
    EXPECT_EQ(again.ballVelocity, first.ballVelocity);
    EXPECT_EQ(again.fragments, first.fragments);
}

TEST_F(PhysicsComponentsTest, CollidersOfAnObjectScaledToZeroKeepALeastSize) {
    auto& object = scene().CreateGameObject("GrowIn");
    // The scale is zero before any collider is added, so each one has to build its first shape
    // from nothing.
    object.transform().localScale_set(glm::vec3(0.0f));
    EXPECT_NO_THROW(object.AddComponent<SphereCollider>());
    EXPECT_NO_THROW(object.AddComponent<BoxCollider>());
    auto& hull = object.AddComponent<ConvexCollider>();
    EXPECT_NO_THROW(object.AddComponent<CircleCollider2D>());
    EXPECT_NO_THROW(object.AddComponent<BoxCollider2D>());
    // The query covers x from 2 to 4, which the shapes shrunk at the origin do not reach.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({3.0f, 0.0f}, 1.0f).empty());
    auto& flat = scene().CreateGameObject("Flat").AddComponent<BoxCollider>();
    flat.transform().position_set({10, 0, 0});
    flat.transform().localScale_set({1.0f, 0.0f, 1.0f});
    // Refresh rebuilds the shape with the scale set after the collider was added.
    EXPECT_NO_THROW(flat.Refresh());
    Frames(1);
    RaycastHit hit;
    // The ray passes 0.57 from the centre, so it misses anything shrunk to a tiny size there.
    EXPECT_FALSE(Physics::Raycast({0.4f, 5, 0.4f}, {0, -1, 0}, hit, 10.0f)) << "a shrunk shape is next to nothing";
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10.0f)) << "a flat box is a thin plate";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);

    object.transform().localScale_set(glm::vec3(1.0f));
    hull.Refresh();
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({0.4f, 5, 0.4f}, {0, -1, 0}, hit, 10.0f)) << "grown back, it answers";
    // At 0.57 from the axis the ray is outside a sphere of radius 0.5, and of the object's
    // colliders only the hull was refreshed.
    EXPECT_EQ(hit.collider, &hull);
}

TEST_F(PhysicsComponentsTest, ATriggerBallFallsThroughASolidPadHearingTriggersOnly) {
    auto& upper = MakePad({0, 0, 0});
    auto& lower = MakePad({0, -6, 0});
    Ball ball = MakeBall({0, 1, 0});
    Frames(40);
    ASSERT_EQ(ball.probe->Count(false), 1);
    EXPECT_NEAR(ball.object->transform().position().y, 0.75f, 0.05f);

    // The ball is lying on the upper pad when it becomes a trigger. That touch then counts as a
    // trigger entry, although the solid contact was heard long before.
    ball.collider->isTrigger_set(true);
    ball.probe->heard.clear();
    // A second of free fall covers about 15 m, enough to pass the lower pad at -6.
    Frames(60);
    EXPECT_LT(ball.object->transform().position().y, -7.0f);
    EXPECT_EQ(ball.probe->Count(false), 0);
    // One entry for each pad, in the order in which the ball passes them.
    ASSERT_EQ(ball.probe->Count(true), 2);
    EXPECT_EQ(ball.probe->heard[0].other, &upper);
    EXPECT_EQ(ball.probe->heard[1].other, &lower);
}

TEST_F(PhysicsComponentsTest, ContactsReachTheColliderObjectAndItsBodyObjectWithTheOtherSide) {
    auto& padRoot = scene().CreateGameObject("PadRoot");
    auto& padBody = padRoot.AddComponent<RigidBody>();
    padBody.isKinematic_set(true);
    // One probe sits on the body's object and another on the child that holds the collider, to
    // show that both are told.
    auto& rootProbe = padRoot.AddComponent<ContactProbe>();
    auto& piece = scene().CreateGameObject("Piece", &padRoot.transform());
    piece.tag_set("DeathPiece");
    auto& pieceCollider = piece.AddComponent<BoxCollider>();
    pieceCollider.size_set({4, 0.5f, 4});
    auto& pieceProbe = piece.AddComponent<ContactProbe>();
    EXPECT_EQ(pieceCollider.attachedRigidbody(), &padBody);

    Ball ball = MakeBall({0, 1.5f, 0});
    Frames(40);
    // The ball hears one contact even though the other side has two listeners, and the tag it gets
    // is that of the collider's object, not of the root.
    ASSERT_EQ(ball.probe->heard.size(), 1u);
    EXPECT_EQ(ball.probe->heard[0].otherTag, "DeathPiece");
    EXPECT_EQ(ball.probe->heard[0].otherBody, &padBody);
    ASSERT_EQ(pieceProbe.heard.size(), 1u);
    ASSERT_EQ(rootProbe.heard.size(), 1u);
    EXPECT_EQ(rootProbe.heard[0].other, ball.collider);
    EXPECT_EQ(rootProbe.heard[0].otherTag, "Player");
}

TEST_F(PhysicsComponentsTest, InactiveAndDestroyedObjectsLeaveTheSimulation) {
    auto& pad = MakePad({0, 0, 0});
    pad.gameObject().SetActive(false);
    Ball ball = MakeBall({0, 1, 0});
    Frames(30);
    EXPECT_LT(ball.object->transform().position().y, -1.0f) << "an inactive pad holds nothing";
    EXPECT_TRUE(ball.probe->heard.empty());

    pad.gameObject().SetActive(true);
    ball.object->transform().position_set({0, 1, 0});
    // The ball has been falling for 30 frames; moving its node does not take away that speed, so
    // it is cleared by hand.
    ball.body->velocity_set({});
    Frames(30);
    EXPECT_EQ(ball.probe->heard.size(), 1u);

    scene().DestroyImmediate(pad.gameObject());
    Frames(30);
    // The ball was resting on the pad, so it has to start moving again once its support is gone.
    EXPECT_LT(ball.object->transform().position().y, -1.0f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.0f));
}

TEST_F(PhysicsComponentsTest, AHandlerThatThrowsIsLoggedAndTheOtherSideStillHears) {
    class Throwing final : public Behaviour {
    public:
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    auto& pad = MakePad({0, 0, 0});
    pad.gameObject().AddComponent<Throwing>();
    Ball ball = MakeBall({0, 1, 0});
    // The recorder is set up before the frames run, so it is there when the handler throws.
    Testing::LogRecorder log;
    Frames(30);
    // The exception ends only the handler that threw it; neither the ball's report nor the frame
    // is lost.
    EXPECT_EQ(ball.probe->heard.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "OnCollisionEnter of 'Pad' failed: boom"));
}

TEST_F(PhysicsComponentsTest, TemplatesNameThePhysicsComponentsAndCopiesKeepTheirSettings) {
    auto& object = scene().CreateGameObject("FromTemplate");
    auto& registry = ComponentRegistry::Shared();
    // Casting to a reference throws if the registry made a component of another type, so a wrong
    // name in the registry fails the test at once.
    auto& body = dynamic_cast<RigidBody&>(registry.Create(object, "RigidBody", {{"mass", 2.5}, {"isKinematic", true}}));
    auto& sphere = dynamic_cast<SphereCollider&>(
        registry.Create(object, "SphereCollider", {{"radius", 2.0}, {"isTrigger", true}, {"center", {0, 1, 0}}}));
    EXPECT_FLOAT_EQ(body.mass(), 2.5f);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(sphere.radius(), 2.0f);
    EXPECT_TRUE(sphere.isTrigger());
    // Both calls must be refused: a size needs three numbers, and a radius must be a number.
    EXPECT_THROW(registry.Create(object, "BoxCollider", {{"size", {1, 2}}}), std::invalid_argument);
    EXPECT_THROW(registry.Create(object, "SphereCollider", {{"radius", "big"}}), std::invalid_argument);

    auto& copy = scene().Instantiate(object, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    auto* copied = copy.GetComponent<SphereCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->radius(), 2.0f);
    // The copied collider has to attach to the copy's own body, not to the one it was copied from.
    EXPECT_EQ(copied->attachedRigidbody(), copy.GetComponent<RigidBody>());
    Frames(1);  // queries see bodies where the last physics step put them
    // The collider's centre is 1 above its object, so the copy placed at x = 10 has its sphere
    // around (10, 1, 0). The original, with radius 2 at x = 0, is far out of reach.
    EXPECT_EQ(Physics::OverlapBox({10, 1, 0}, glm::vec3(0.5f)).size(), 1u);
}

TEST_F(PhysicsComponentsTest, AHandlerDestroyingTheOtherSideEndsThatPairsReportsSafely) {
    class Crusher final : public Behaviour {
    public:
        void OnCollisionEnter(const Collision& collision) override {
            scene().DestroyImmediate(collision.gameObject());
        }
    };
    // The pad's collider is older, so the pad's side is told first, and it crushes the ball.
    auto& pad = MakePad({0, 0, 0});
    auto& padProbe = pad.gameObject().AddComponent<ContactProbe>();
    pad.gameObject().AddComponent<Crusher>();
    Ball ball = MakeBall({0, 1, 0});
    // The plain pointer in the ball would dangle once the pad's handler has destroyed it; the weak
    // reference gives null instead.
    const WeakRef<ContactProbe> ballProbe(*ball.probe);
    Frames(30);
    EXPECT_EQ(padProbe.heard.size(), 1u);
    EXPECT_EQ(ballProbe.get(), nullptr) << "the ball was gone before its side was told";
    EXPECT_EQ(scene().Find("Ball"), nullptr);
    // A second ball goes the same way, which shows that destroying an object in the middle of a
    // report leaves the world able to report later contacts.
    MakeBall({0, 1, 0});
    Frames(30);
    EXPECT_EQ(padProbe.heard.size(), 2u) << "the world goes on with a new ball";
    EXPECT_EQ(scene().Find("Ball"), nullptr);
}

TEST_F(PhysicsComponentsTest, ABodyAddedAfterItsCollidersCarriesThemAndLettingGoFreesThem) {
    auto& object = scene().CreateGameObject("Late");
    object.transform().position_set({0, 5, 0});
    auto& collider = object.AddComponent<BoxCollider>();
    auto& child = scene().CreateGameObject("Child", &object.transform());
    child.transform().localPosition_set({3, 0, 0});
    auto& childCollider = child.AddComponent<SphereCollider>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    // Adding the body takes over the collider on its own object and the one on the child as well.
    auto& body = object.AddComponent<RigidBody>();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    EXPECT_EQ(childCollider.attachedRigidbody(), &body);
    Frames(30);
    EXPECT_LT(object.transform().position().y, 4.0f) << "the body falls";
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-3f);
    RaycastHit hit;
    child.transform().localPosition_set({3, 0, 2});
    // The body places its colliders relative to itself, so a child that moves within it must be
    // refreshed before the ray can find it at z = 2.
    childCollider.Refresh();  // the child moved within its body
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({3, 20, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &childCollider);
    EXPECT_EQ(hit.rigidbody(), &body);

    // Only the component is destroyed. The object and both colliders stay, now without a body.
    scene().DestroyImmediate(body);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_EQ(childCollider.attachedRigidbody(), nullptr);
    const float y = object.transform().position().y;
    Frames(10);
    // Equal heights after ten frames show that nothing still moves the node.
    EXPECT_FLOAT_EQ(object.transform().position().y, y) << "colliders without a body stand still";
}

TEST_F(PhysicsComponentsTest, GravityAndLayerMatrixAreSetThroughPhysics) {
    Physics::gravity_set({0.0f, -10.0f, 0.0f});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, -10.0f, 0.0f));
    Ball ball = MakeBall({0, 50, 0});
    Frames(60);
    // The speed is gravity times elapsed time, about -10 m/s after 60 steps of a sixtieth of a
    // second. The ball started at 50 and there is no pad yet, so nothing interrupts the fall.
    EXPECT_NEAR(ball.body->velocity().y, -10.0f * 60.0f * time().fixedDeltaTime(), 0.05f);

    auto& pad = MakePad({0, 0, 0});
    // Both layers are set after the colliders joined the world, so the change has to reach shapes
    // that already exist.
    pad.gameObject().layer_set(8);
    ball.object->layer_set(9);
    Physics::IgnoreLayerCollision(8, 9);
    ball.object->transform().position_set({0, 1, 0});
    ball.body->velocity_set({});
    Frames(60);
    // An ignored pair reports nothing at all: the ball passes through the pad without a contact or
    // a trigger entry.
    EXPECT_TRUE(ball.probe->heard.empty());
    EXPECT_LT(ball.object->transform().position().y, -1.0f);
}

}  // namespace
