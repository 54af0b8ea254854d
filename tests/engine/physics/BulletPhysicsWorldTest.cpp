#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/backends/bullet/BulletBackend.h"

namespace {

using namespace Engine;

// Sixty steps make one simulated second, so step counts in the tests read directly as time.
constexpr float kStep = 1.0f / 60.0f;

class BulletWorldTest : public ::testing::Test {
protected:
    std::unique_ptr<IPhysicsWorld> world = CreateBulletPhysicsWorld();

    // The box is 0.5 high on either side of its centre, so placing the centre 0.5 below topY puts
    // the upper face exactly at topY.
    IPhysicsBody& Ground(float topY = 0.0f) {
        auto& body = world->CreateBody(BodyType::Static, {{0.0f, topY - 0.5f, 0.0f}});
        body.AddCollider(BoxShape{{5.0f, 0.5f, 5.0f}}, {});
        return body;
    }

    // Also points ballCollider at the new collider. After a second call it names the later ball,
    // so a test with two balls must not use it for the first.
    IPhysicsBody& Ball(glm::vec3 at, float radius = 0.5f) {
        auto& body = world->CreateBody(BodyType::Dynamic, {at});
        ballCollider = &body.AddCollider(SphereShape{radius}, {});
        return body;
    }

    IPhysicsCollider* ballCollider = nullptr;

    /// Steps and gathers every entered contact naming `collider`.
    std::vector<PhysicsContact> Run(int steps, const IPhysicsCollider* collider = nullptr) {
        std::vector<PhysicsContact> seen;
        for (int i = 0; i < steps; ++i) {
            world->Step(kStep);
            // Read after every step: a contact is listed only in the step where it began, and
            // reading once at the end would lose the earlier ones. A null collider accepts every
            // contact.
            for (const auto& c : world->EnteredContacts()) {
                if (collider == nullptr || c.a == collider || c.b == collider) {
                    seen.push_back(c);
                }
            }
        }
        return seen;
    }

    static int CountTrigger(const std::vector<PhysicsContact>& contacts, bool trigger) {
        int n = 0;
        for (const auto& c : contacts) {
            n += c.isTrigger == trigger ? 1 : 0;
        }
        return n;
    }
};

// The ball's centre is at 0.5 when it touches, so the lowest height must lie between 0.4 and 0.6:
// lower means it sank in, higher means it turned back before reaching the box.
TEST_F(BulletWorldTest, SphereFallsAndReboundsFromBoxWithOneCollisionPerLanding) {
    Ground();
    auto& ball = Ball({0.0f, 3.0f, 0.0f});
    ballCollider->restitution_set(0.8f);

    float lowest = 3.0f;
    bool rose = false;
    int collisions = 0;
    for (int i = 0; i < 120; ++i) {
        world->Step(kStep);
        lowest = std::min(lowest, ball.pose().position.y);
        collisions += static_cast<int>(world->EnteredContacts().size());
        // Stops as soon as the ball is clearly on its way up. Running on would let it land again,
        // and the count of one collision would no longer hold.
        if (collisions > 0 && ball.velocity().y > 2.0f) {
            rose = true;
            break;
        }
    }
    EXPECT_TRUE(rose) << "the ball should leave the box upward";
    EXPECT_EQ(collisions, 1);
    EXPECT_GT(lowest, 0.4f) << "the ball must not sink into the box";
    EXPECT_LT(lowest, 0.6f);
}

TEST_F(BulletWorldTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    world->gravity_set({0.0f, -30.0f, 0.0f});
    auto& falling = Ball({0, 100, 0});
    auto& floating = Ball({10, 100, 0});
    floating.useGravity_set(false);
    Run(60);
    // One second at -30 per second squared. The ball starts at 100 so that nothing interferes on
    // the way.
    EXPECT_NEAR(falling.velocity().y, -30.0f, 0.1f);
    EXPECT_FLOAT_EQ(floating.velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(floating.pose().position.y, 100.0f);
}

// The zone reaches from -1 to 1 on each axis. The ball is placed by hand and has no gravity, so
// any movement inside would have to come from the trigger pushing it.
TEST_F(BulletWorldTest, TriggerEntersOncePerEntryAndNotWhileInside) {
    auto& volume = world->CreateBody(BodyType::Static, {});
    auto& zone = volume.AddCollider(BoxShape{{1, 1, 1}}, {});
    zone.isTrigger_set(true);
    auto& ball = Ball({0, 5, 0});
    ball.useGravity_set(false);

    EXPECT_TRUE(Run(10, &zone).empty());
    ball.pose_set({{0, 0, 0}});
    auto inside = Run(30, &zone);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_TRUE(inside[0].isTrigger);
    EXPECT_FLOAT_EQ(ball.pose().position.y, 0.0f) << "a trigger must not push";

    ball.pose_set({{0, 5, 0}});
    // These steps outside let the world see the overlap end. The return afterwards is then a new
    // entry and is reported again.
    EXPECT_TRUE(Run(5, &zone).empty());
    ball.pose_set({{0, 0.2f, 0}});
    EXPECT_EQ(Run(5, &zone).size(), 1u) << "a new entry enters again";
}

TEST_F(BulletWorldTest, KinematicBodyFollowingItsTargetCarriesARestingSphere) {
    auto& ring = world->CreateBody(BodyType::Kinematic, {});
    // The box sits 3 away from the body's origin, so turning the body sweeps it along an arc. Its
    // top is at 0.25, and the ball starts touching it at 0.75.
    ring.AddCollider(BoxShape{{1.0f, 0.25f, 1.0f}}, {{3.0f, 0.0f, 0.0f}}).friction_set(1.0f);
    auto& ball = Ball({3.0f, 0.75f, 0.0f});
    ballCollider->friction_set(1.0f);
    ballCollider->rollingFriction_set(0.2f);
    Run(30);  // settle

    const int steps = 120;
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    for (int i = 1; i <= steps; ++i) {
        // Each target is worked out from i, not added to the last one, so rounding does not build
        // up and the final step lands on exactly a quarter turn. One step turns 0.75 degrees, slow
        // enough for friction to carry the ball along.
        ring.MoveKinematic({{}, glm::angleAxis(quarter * i / steps, glm::vec3(0, 1, 0))});
        world->Step(kStep);
    }
    Run(10);
    // The w of a rotation quaternion is the cosine of half the angle, here cos 45 degrees, about
    // 0.707.
    EXPECT_NEAR(ring.pose().rotation.w, std::cos(quarter / 2), 1e-4f);
    const glm::vec3 p = ball.pose().position;
    // A quarter turn about +y takes +x to -z.
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    EXPECT_NEAR(p.z, -3.0f, 0.5f);
    // Resting height is 0.75. A ball that slipped off would already be below 0.5.
    EXPECT_GT(p.y, 0.5f) << "the ball stays on the ring";
}

// A kinematic body asked to stay where it is rests in Bullet (no bounds or velocity work) until
// it moves: the steps must come out as for one that never rests, bit for bit.
TEST(BulletKinematicRest, AKinematicBodyHeldStillStepsAsOneThatNeverRests) {
    struct Run {
        std::unique_ptr<IPhysicsWorld> world = CreateBulletPhysicsWorld();
        IPhysicsBody* ring = nullptr;
        IPhysicsBody* ball = nullptr;
        explicit Run() {
            ring = &world->CreateBody(BodyType::Kinematic, {});
            ring->AddCollider(BoxShape{{1.0f, 0.25f, 1.0f}}, {{3.0f, 0.0f, 0.0f}}).friction_set(1.0f);
            ball = &world->CreateBody(BodyType::Dynamic, {{3.0f, 1.5f, 0.0f}});
            IPhysicsCollider& sphere = ball->AddCollider(SphereShape{0.5f}, {});
            sphere.friction_set(1.0f);
            sphere.rollingFriction_set(0.2f);
        }
    };
    Run resting;
    Run watched;  // kept from resting by touching its velocity every step
    float yaw = 0.0f;
    for (int i = 0; i < 360; ++i) {
        const bool turning = (i / 45) % 2 == 1;  // still, turning, still, ...
        yaw += turning ? 0.01f : 0.0f;
        const Pose target{{}, glm::angleAxis(yaw, glm::vec3(0, 1, 0))};
        for (Run* run : {&resting, &watched}) {
            run->ring->MoveKinematic(target);
            if (run == &watched) {
                run->ring->velocity_set(run->ring->velocity());
            }
            run->world->Step(kStep);
        }
        const Pose a = resting.ball->pose();
        const Pose b = watched.ball->pose();
        ASSERT_TRUE(std::memcmp(&a, &b, sizeof(Pose)) == 0) << "step " << i << ": " << a.position.x << "," << a.position.y
                                                         << "," << a.position.z << " against " << b.position.x << ","
                                                         << b.position.y << "," << b.position.z;
    }
    const glm::vec3 end = resting.ball->pose().position;
    EXPECT_GT(end.y, 0.5f) << "the ball stays on the ring";
    // Four turns of 45 steps by 0.01 radians: 1.8 radians round the tower's axis.
    EXPECT_NEAR(std::atan2(-end.z, end.x), 1.8f, 0.2f) << "the turns carried the ball round";
}

TEST_F(BulletWorldTest, ATriggerTouchBetweenBodiesAtRestLastsUntilTheyPart) {
    auto& zone = world->CreateBody(BodyType::Static, {});
    zone.AddCollider(BoxShape{{2, 2, 2}}, {}).isTrigger_set(true);
    auto& block = world->CreateBody(BodyType::Kinematic, {});
    const IPhysicsCollider& blockCollider = block.AddCollider(BoxShape{{0.5f, 0.5f, 0.5f}}, {});
    int enters = 0;
    const auto hold = [&](const glm::vec3& at, int steps) {
        for (int i = 0; i < steps; ++i) {
            block.MoveKinematic({at});
            enters += static_cast<int>(Run(1, &blockCollider).size());
        }
    };
    hold({0, 0, 0}, 30);
    hold({0.5f, 0, 0}, 1);  // a nudge within the zone
    hold({0.5f, 0, 0}, 30);
    EXPECT_EQ(enters, 1) << "still inside: no new entry";
    hold({10, 0, 0}, 5);
    hold({0, 0, 0}, 5);
    EXPECT_EQ(enters, 2) << "out and in again enters again";
}

// The upper pad's top is at 0.25, so the ball rests at 0.75, and that landing is one solid
// contact.
TEST_F(BulletWorldTest, SwitchingToTriggerFallsThroughSolidPadsReportingTriggerEnters) {
    auto& pads = world->CreateBody(BodyType::Static, {});
    auto& upper = pads.AddCollider(BoxShape{{2, 0.25f, 2}}, {{0, 0, 0}});
    auto& lower = pads.AddCollider(BoxShape{{2, 0.25f, 2}}, {{0, -4, 0}});
    auto& ball = Ball({0, 1.5f, 0});
    auto resting = Run(90, &upper);
    ASSERT_EQ(resting.size(), 1u);
    EXPECT_FALSE(resting[0].isTrigger);
    EXPECT_NEAR(ball.pose().position.y, 0.75f, 0.05f);

    // The ball's own collider becomes a trigger: it falls through both pads.
    ballCollider->isTrigger_set(true);
    std::vector<PhysicsContact> after;
    for (int i = 0; i < 120; ++i) {
        world->Step(kStep);
        for (const auto& c : world->EnteredContacts()) {
            after.push_back(c);
        }
    }
    // The lower pad ends at -4.25. With its centre below -5, the ball of radius 0.5 has left it
    // completely.
    EXPECT_LT(ball.pose().position.y, -5.0f);
    EXPECT_EQ(CountTrigger(after, false), 0) << "no collisions once the ball is a trigger";
    int upperEnters = 0;
    int lowerEnters = 0;
    for (const auto& c : after) {
        upperEnters += (c.a == &upper || c.b == &upper) ? 1 : 0;
        lowerEnters += (c.a == &lower || c.b == &lower) ? 1 : 0;
    }
    // The ball was already touching the upper pad when it turned into a trigger. The pair still
    // enters once more, now as a trigger contact, and the same pair must not be reported a second
    // time during the fall.
    EXPECT_EQ(upperEnters, 1);
    EXPECT_EQ(lowerEnters, 1);
}

// One body carries a trigger and a solid child, and the contact type is decided per child. The
// solid one has its top at -2.75, so the ball ends at -2.25.
TEST_F(BulletWorldTest, TriggerChildOfACompoundLetsTheBallThroughToItsSolidChild) {
    auto& pad = world->CreateBody(BodyType::Kinematic, {});
    auto& gap = pad.AddCollider(BoxShape{{1, 0.25f, 1}}, {{0, 0, 0}});
    gap.isTrigger_set(true);
    auto& floor = pad.AddCollider(BoxShape{{1, 0.25f, 1}}, {{0, -3, 0}});
    auto& ball = Ball({0, 2, 0});
    auto contacts = Run(120);
    EXPECT_NEAR(ball.pose().position.y, -2.25f, 0.05f) << "the ball rests on the solid child";
    // The order follows the fall: first the trigger at the top, then the solid floor.
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_TRUE(contacts[0].isTrigger);
    EXPECT_TRUE(contacts[0].a == &gap || contacts[0].b == &gap);
    EXPECT_FALSE(contacts[1].isTrigger);
    EXPECT_TRUE(contacts[1].a == &floor || contacts[1].b == &floor);
}

TEST_F(BulletWorldTest, IgnoredLayerPairsDoNotTouch) {
    auto& ground = Ground();
    ground.AddCollider(BoxShape{{1, 1, 1}}, {{20, 0, 0}});  // second child keeps a compound
    auto& ball = Ball({0, 2, 0});
    ballCollider->layer_set(3);
    // The ground keeps layer 0. The pair is set as (0, 3), read as (3, 0) and cleared as (3, 0),
    // so the order of the two layers must not matter.
    world->IgnoreLayerCollision(0, 3, true);
    EXPECT_TRUE(world->GetIgnoreLayerCollision(3, 0));
    EXPECT_TRUE(Run(90).empty());
    EXPECT_LT(ball.pose().position.y, -1.0f);

    world->IgnoreLayerCollision(3, 0, false);
    // The ball has been falling freely, so both place and speed are reset. With its old speed it
    // would hit the ground far harder than the short drop intended here.
    ball.pose_set({{0, 1, 0}});
    ball.velocity_set({});
    EXPECT_EQ(Run(60).size(), 1u);
    EXPECT_NEAR(ball.pose().position.y, 0.5f, 0.05f);
}

// From y 10 the ray meets the top box at 4.5, the trigger at 2.5 and the sphere at 0.5, which
// gives distances of 5.5, 7.5 and 9.5.
TEST_F(BulletWorldTest, RaysReportEveryChildAndTheNearestAcceptedOne) {
    auto& stack = world->CreateBody(BodyType::Static, {});
    auto& top = stack.AddCollider(BoxShape{{1, 0.5f, 1}}, {{0, 4, 0}});
    auto& zone = stack.AddCollider(BoxShape{{1, 0.5f, 1}}, {{0, 2, 0}});
    auto& bottom = stack.AddCollider(SphereShape{0.5f}, {{0, 0, 0}});
    zone.isTrigger_set(true);
    bottom.layer_set(5);

    std::vector<PhysicsRayHit> hits(8);
    const glm::vec3 from{0, 10, 0};
    const glm::vec3 down{0, -2, 0};  // not normalised on purpose
    EXPECT_EQ(world->RaycastAll(from, down, INFINITY, kAllLayers, QueryTriggers::Collide, hits), 3);
    EXPECT_EQ(world->RaycastAll(from, down, INFINITY, kAllLayers, QueryTriggers::Ignore, hits), 2);
    // The limit counts world units, whatever the length of the direction: 6 ends at y 4 and finds
    // the top box alone. Scaled by the direction's length of 2, it would reach all three.
    EXPECT_EQ(world->RaycastAll(from, down, 6.0f, kAllLayers, QueryTriggers::Collide, hits), 1);
    EXPECT_EQ(world->RaycastAll(from, down, INFINITY, LayerMask{1} << 5, QueryTriggers::Collide, hits), 1);
    EXPECT_EQ(hits[0].collider, &bottom);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);

    PhysicsRayHit nearest;
    ASSERT_TRUE(world->Raycast(from, down, INFINITY, ~(LayerMask{1} << 5), QueryTriggers::Collide, nearest));
    EXPECT_EQ(nearest.collider, &top);
    EXPECT_NEAR(nearest.distance, 5.5f, 1e-3f);
    const glm::vec3 up{0, 1, 0};
    EXPECT_FALSE(world->Raycast(from, up, INFINITY, kAllLayers, QueryTriggers::Collide, nearest));
    EXPECT_EQ(nearest.collider, nullptr);

    world->queriesHitTriggers_set(false);
    // The ray starts between the top box and the trigger zone. With UseGlobal the setting on the
    // world decides, so the zone is skipped and the sphere below it is the nearest hit.
    ASSERT_TRUE(world->Raycast({0, 3, 0}, down, INFINITY, kAllLayers, QueryTriggers::UseGlobal, nearest));
    EXPECT_EQ(nearest.collider, &bottom);
}

TEST_F(BulletWorldTest, OverlapBoxFindsEachTouchedColliderOnceTriggersOnRequest) {
    auto& a = world->CreateBody(BodyType::Static, {});
    auto& left = a.AddCollider(BoxShape{{0.5f, 0.5f, 0.5f}}, {{-1, 0, 0}});
    auto& right = a.AddCollider(BoxShape{{0.5f, 0.5f, 0.5f}}, {{1, 0, 0}});
    auto& far = a.AddCollider(BoxShape{{0.5f, 0.5f, 0.5f}}, {{10, 0, 0}});
    right.isTrigger_set(true);
    Ball({0, 0, 1.2f});

    std::vector<IPhysicsCollider*> found;
    // The query box reaches from -1 to 1. Left and right overlap it by half a unit, and the ball
    // at z 1.2 comes as near as 0.7. A repeated collider would push the size above 3.
    world->OverlapBox({0, 0, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0), kAllLayers, QueryTriggers::Collide, found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(std::find(found.begin(), found.end(), &left), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), &right), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), ballCollider), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), &far), found.end());

    found.clear();
    world->OverlapBox({0, 0, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0), kAllLayers, QueryTriggers::Ignore, found);
    EXPECT_EQ(found.size(), 2u);

    found.clear();
    // Half extents of zero turn the box into a single point, which lies inside the left collider
    // alone.
    world->OverlapBox({-1.2f, 0.1f, 0}, {0, 0, 0}, glm::quat(1, 0, 0, 0), kAllLayers, QueryTriggers::Collide, found);
    ASSERT_EQ(found.size(), 1u) << "a point inside a box finds it";
    EXPECT_EQ(found[0], &left);
    EXPECT_THROW(world->OverlapBox({}, {-1, 1, 1}, glm::quat(1, 0, 0, 0), kAllLayers, QueryTriggers::Collide, found),
                 std::invalid_argument);
}

TEST_F(BulletWorldTest, ContactsAndQueriesComeInCreationOrderWhateverTheHeapHistory) {
    // Freed in creation order, these leave holes that later bodies fill last-freed first, so the
    // pads below sit at falling addresses.
    std::vector<IPhysicsBody*> scrap;
    for (int i = 0; i < 8; ++i) {
        scrap.push_back(&world->CreateBody(BodyType::Static, {{0, -50.0f - i, 0}}));
        scrap.back()->AddCollider(BoxShape{{0.5f, 0.5f, 0.5f}}, {});
    }
    for (IPhysicsBody* body : scrap) {
        world->DestroyBody(*body);
    }
    std::vector<IPhysicsCollider*> pads;
    // Pads 2 apart and 0.9 wide on each side leave gaps of 0.2, so they do not touch. The doubled
    // position creates a tie that only creation order can settle.
    for (const float x : {0.0f, 4.0f, -4.0f, 2.0f, -2.0f, 2.0f}) {  // the last one doubles another
        auto& body = world->CreateBody(BodyType::Static, {{x, 0, 0}});
        pads.push_back(&body.AddCollider(BoxShape{{0.9f, 0.5f, 0.9f}}, {}));
    }
    // The slab's underside is at 0.55, just 0.05 above the pads, and it spans all of them. Falling
    // level, it meets all six in the same step, so a single list shows their order.
    auto& slab = world->CreateBody(BodyType::Dynamic, {{0, 0.75f, 0}});
    auto& slabCollider = slab.AddCollider(BoxShape{{5.0f, 0.2f, 1.0f}}, {});

    // Stops at the first step that reports anything. One more step would replace the list with a
    // later one.
    for (int i = 0; i < 30 && world->EnteredContacts().empty(); ++i) {
        world->Step(kStep);
    }
    const auto entered = world->EnteredContacts();
    ASSERT_EQ(entered.size(), pads.size());
    for (std::size_t i = 0; i < pads.size(); ++i) {
        // The pads were made before the slab, so each is expected as `a`, in the order of `pads`,
        // with the slab as `b`.
        EXPECT_EQ(entered[i].a, pads[i]) << i;
        EXPECT_EQ(entered[i].b, &slabCollider) << i;
        EXPECT_LT(entered[i].normal.y, -0.9f) << "the normal points from b (above) towards a";
    }

    std::vector<PhysicsRayHit> hits(8);
    ASSERT_EQ(world->RaycastAll({-10, 0, 0}, {1, 0, 0}, INFINITY, kAllLayers, QueryTriggers::Collide, hits), 6);
    // Sorted by distance from x -10: -4, -2, 0, 2, 2, 4. The two pads at 2 are equally far away,
    // and the one created first, pads[3], comes first. The ray runs at y 0, below the slab.
    const std::vector<IPhysicsCollider*> nearestFirst{pads[2], pads[4], pads[0], pads[3], pads[5], pads[1]};
    for (std::size_t i = 0; i < nearestFirst.size(); ++i) {
        EXPECT_EQ(hits[i].collider, nearestFirst[i]) << i;
    }
    std::vector<PhysicsRayHit> two(2);
    // Six pads lie on this ray, but the count returned is the number written. The second place is
    // again a tie at x 2, won by the earlier pad.
    ASSERT_EQ(world->RaycastAll({10, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers, QueryTriggers::Collide, two), 2);
    EXPECT_EQ(two[0].collider, pads[1]) << "a short buffer keeps the nearest hits";
    EXPECT_EQ(two[1].collider, pads[3]);

    std::vector<IPhysicsCollider*> found;
    world->OverlapBox({0, 0, 0}, {10, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), kAllLayers, QueryTriggers::Collide, found);
    // An overlap has no distance to sort by, so the result is compared with creation order and not
    // with position along x.
    EXPECT_EQ(found, pads);
}

TEST_F(BulletWorldTest, LocalForcesTurnWithTheBody) {
    auto& body = Ball({0, 0, 0});
    body.useGravity_set(false);
    body.mass_set(2.0f);
    // A quarter turn about +y takes the body's +x to the world's -z. The local impulse of 4 on a
    // mass of 2 therefore gives a speed of -2 along z, visible without a step.
    body.pose_set({{}, glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(0, 1, 0))});
    body.AddForce({4, 0, 0}, ForceMode::Impulse, ForceSpace::Local);
    EXPECT_NEAR(body.velocity().z, -2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    body.velocity_set({});
    body.AddForce({0, 0, 120}, ForceMode::Force, ForceSpace::World);
    world->Step(kStep);
    // 120 / 2 gives an acceleration of 60, and over 1/60 of a second a speed of 1. The second step
    // leaves it at 1, as the force was used up in the first.
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f) << "a force acts for one step only";
    world->Step(kStep);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
}

TEST_F(BulletWorldTest, DestroyedBodiesLeaveNoContactsAndBadArgumentsAreRefused) {
    Ground();
    // At 0.4 the ball starts 0.1 inside the ground, so the first step already yields a contact.
    auto& ball = Ball({0, 0.4f, 0});
    auto* collider = ballCollider;
    world->Step(kStep);
    ASSERT_EQ(world->EnteredContacts().size(), 1u);
    world->DestroyBody(ball);
    // Checked before any further step: the contact names the ball's collider, so it has to leave
    // the list together with the body.
    EXPECT_TRUE(world->EnteredContacts().empty());
    EXPECT_TRUE(Run(10).empty());
    EXPECT_THROW(world->DestroyBody(ball), std::invalid_argument);
    (void)collider;

    // Ball() also renews ballCollider, which until here still pointed at the destroyed ball's
    // collider.
    auto& other = Ball({0, 5, 0});
    EXPECT_THROW(ballCollider->layer_set(32), std::out_of_range);
    EXPECT_THROW(ballCollider->layer_set(-1), std::out_of_range);
    EXPECT_THROW(other.mass_set(0.0f), std::invalid_argument);
    // Only a kinematic body can be moved to a target. This one is dynamic, and the error is about
    // its type, not about the argument.
    EXPECT_THROW(other.MoveKinematic({}), std::logic_error);
    EXPECT_THROW(other.AddCollider(SphereShape{-1.0f}, {}), std::invalid_argument);
    EXPECT_THROW(other.AddCollider(ConvexHullShape{}, {}), std::invalid_argument);
    EXPECT_THROW(world->IgnoreLayerCollision(0, 40, true), std::out_of_range);
    EXPECT_THROW(world->Step(0.0f), std::invalid_argument);
}

// A sleeping body is not simulated, so it hangs in the air unless something wakes it when its
// support goes. Three ways of losing support are tried: the body is destroyed, its collider is
// removed, and its collider becomes a trigger.
TEST_F(BulletWorldTest, ASleepingBallFallsWhenWhatHeldItGoes) {
    auto& ground = Ground();
    auto& ball = Ball({0, 0.5f, 0});
    Run(600);  // ten seconds at rest: long enough to fall asleep
    world->DestroyBody(ground);
    Run(30);
    EXPECT_LT(ball.pose().position.y, -0.5f);

    auto& shelf = world->CreateBody(BodyType::Kinematic, {{0, -10, 0}});
    auto& board = shelf.AddCollider(BoxShape{{5, 0.5f, 5}}, {});
    // The board's top is at -9.5, so at -9 the ball starts at rest on it. Its speed from the fall
    // before is cleared as well.
    ball.pose_set({{0, -9, 0}});
    ball.velocity_set({});
    Run(600);
    // The body stays and only its collider goes, so the wake-up cannot depend on DestroyBody.
    shelf.RemoveCollider(board);
    Run(30);
    EXPECT_LT(ball.pose().position.y, -10.0f);

    auto& pad = world->CreateBody(BodyType::Static, {{0, -20, 0}});
    auto& top = pad.AddCollider(BoxShape{{5, 0.5f, 5}}, {});
    ball.pose_set({{0, -19, 0}});
    Run(600);
    // Nothing is removed this time: the collider stays in place and merely stops holding the ball.
    top.isTrigger_set(true);
    Run(30);
    EXPECT_LT(ball.pose().position.y, -20.0f) << "a support turned trigger lets the sleeper through";
}

}  // namespace
