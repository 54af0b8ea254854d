// The smallest scene that runs: one object with one behaviour, three frames on the fed clock.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

class Counter : public Engine::Behaviour {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class HelloScene : public Testing::EngineFixture {};

TEST_F(HelloScene, OneBehaviourCountsItsFrames) {
    Engine::GameObject& hello = scene().CreateGameObject("Hello");
    Counter& counter = hello.AddComponent<Counter>();

    RunFrames(3);

    EXPECT_EQ(counter.frames, 3);
    EXPECT_EQ(time().frameCount(), 3);
    EXPECT_EQ(scene().Find("Hello"), &hello);
}

}  // namespace
