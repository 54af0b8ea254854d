/*
 * Tests that WorldUtil::SendEvent reaches behaviours through the colliders found in an area.
 * Helpers place small box or circle objects that each carry a Hit, Settle runs one step, and the
 * test then sends a Blast and reads the counters. The areas tried are a point with a radius,
 * explicit bounds and a 2D circle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/world/IEvent.h"
#include "framework/world/WorldUtil.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::World::IEvent;
using Quor::World::WorldUtil;

struct Blast : IEvent {};

class Hit : public Quor::World::BaseBehaviour {
public:
    void OnEvent(Engine::GameObject* sender, const IEvent& ev) override {
        if (dynamic_cast<const Blast*>(&ev)) {
            ++hits;
            lastSender = sender;
        }
    }
    int hits = 0;
    Engine::GameObject* lastSender = nullptr;
};

class AreaEventTest : public Testing::EngineFixture {
protected:
    AreaEventTest() { Engine::PhysicsSystem::Of(runtime()); }

    Hit& Box(glm::vec3 at, int layer = 0, bool trigger = false) {
        Engine::GameObject& go = scene().CreateGameObject("box");
        go.layer_set(layer);
        go.transform().position_set(at);
        auto& collider = go.AddComponent<Engine::BoxCollider>();
        collider.size_set(glm::vec3(0.2f));
        collider.isTrigger_set(trigger);
        return go.AddComponent<Hit>();
    }
    Hit& Circle(glm::vec2 at) {
        Engine::GameObject& go = scene().CreateGameObject("circle");
        go.transform().position_set({at, 0.0f});
        go.AddComponent<Engine::CircleCollider2D>().radius_set(0.1f);
        return go.AddComponent<Hit>();
    }
    // Tests call this after placing their colliders and before sending, so that physics has run a
    // fixed step with the objects in place.
    void Settle() { Step(Engine::Config::kFixedStepSeconds); }
};

// Each axis is compared on its own. The corner box is 1.9 off on x, y and z, about 3.29 away in a
// straight line, yet within 2 on each axis, so it is hit.
TEST_F(AreaEventTest, APointAndRadiusCoverAnAxisAlignedBoxNotASphere) {
    const glm::vec3 p(10, 0, 0);
    Hit& inside = Box(p + glm::vec3(1.5f, 0, 0));
    Hit& corner = Box(p + glm::vec3(1.9f, 1.9f, -1.9f));  // outside a sphere of radius 2
    Hit& beyond = Box(p + glm::vec3(2.3f, 0, 0));
    Hit& trigger = Box(p + glm::vec3(0, -1, 0), 7, true);
    Settle();
    Engine::GameObject& sender = scene().CreateGameObject("sender");

    WorldUtil::SendEvent(&sender, p, 2.0f, Blast{});
    EXPECT_EQ(inside.hits, 1);
    EXPECT_EQ(corner.hits, 1);
    EXPECT_EQ(beyond.hits, 0);
    EXPECT_EQ(trigger.hits, 1) << "triggers on any layer count";
    EXPECT_EQ(inside.lastSender, &sender);
}

TEST_F(AreaEventTest, AnObjectWithTwoCollidersHearsTwiceAndInactiveHandlersNever) {
    Hit& twice = Box({0, 0, 0});
    twice.gameObject().AddComponent<Engine::BoxCollider>().size_set(glm::vec3(0.3f));
    Hit& disabled = Box({0.5f, 0, 0});
    // Only the Hit is switched off; its collider still lies in the bounds, so the zero comes from
    // the handler's state.
    disabled.enabled_set(false);
    Settle();
    WorldUtil::SendEvent(nullptr, Quor::Utils::Bounds{glm::vec3(-1), glm::vec3(1)}, Blast{});
    EXPECT_EQ(twice.hits, 2);
    EXPECT_EQ(disabled.hits, 0);
}

TEST_F(AreaEventTest, ACircleReachesThe2DCollidersItOverlaps) {
    // Its centre is about 0.71 from (0.5, 0.5), inside the radius of 1, while the far circle is
    // about 2.55 away.
    Hit& near = Circle({1.0f, 1.0f});
    Hit& far = Circle({3.0f, 0.0f});
    Settle();
    WorldUtil::SendEvent(nullptr, glm::vec2(0.5f, 0.5f), 1.0f, Blast{});
    EXPECT_EQ(near.hits, 1);
    EXPECT_EQ(far.hits, 0);
}

}  // namespace
