// Counts heap allocations made while a bouncing ball's contacts are delivered. Replaces the
// global operator new of this test program (bench/support/CountingAllocator.h), which only
// counts and then allocates as usual.
#include <gtest/gtest.h>


#include "bench/support/CountingAllocator.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"


namespace {

using namespace Engine;

class Bounces final : public Behaviour {
public:
    int heard = 0;
    void OnCollisionEnter(const Collision&) override { ++heard; }
};

class ContactAllocation : public Testing::EngineFixture {};

TEST_F(ContactAllocation, DeliveringContactsAllocatesNothingOnceWarm) {
    PhysicsSystem::Of(runtime()).world().gravity_set({0.0f, -30.0f, 0.0f});
    auto& pad = scene().CreateGameObject("Pad");
    pad.AddComponent<BoxCollider>().size_set({4.0f, 0.5f, 4.0f});
    pad.AddComponent<Bounces>();
    auto& ball = scene().CreateGameObject("Ball");
    ball.transform().position_set({0, 1.5f, 0});
    ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>().restitution_set(1.0f);  // bounces for ever
    ball.AddComponent<Bounces>();  // the ball's object has two listeners
    auto& listener = ball.AddComponent<Bounces>();

    const auto frame = [&] { Step(time().fixedDeltaTime()); };
    while (listener.heard < 2) {  // the first bounces size the buffers
        frame();
    }
    int contactFrames = 0;
    long allocated = 0;
    for (int i = 0; i < 600 && contactFrames < 5; ++i) {
        const int before = listener.heard;
        const long long start = Counting::Allocations();
        frame();
        if (listener.heard > before) {
            ++contactFrames;
            allocated += Counting::Allocations() - start;
        }
    }
    ASSERT_EQ(contactFrames, 5);
    EXPECT_EQ(allocated, 0) << "allocations in 5 frames that delivered a contact";
}

}  // namespace
