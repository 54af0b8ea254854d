/*
 * Checks the registry of named condition and action pairs that the running engine evaluates once
 * per frame. The tests register lambdas through the shared instance, advance frames with Step or
 * RunFrames, and read counters that the actions changed. Names identify entries, so they decide
 * what a second registration or a removal does.
 */
#include <gtest/gtest.h>

#include "framework/dev/Tweaker.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Quor::Dev::Tweaker;

class TweakerTest : public Testing::EngineFixture {};

TEST_F(TweakerTest, ADuplicateNameWarnsOnceAndKeepsTheFirstTweak) {
    Testing::LogRecorder log;
    int first = 0;
    int second = 0;
    Tweaker::Self()->Register("test", [] { return true; }, [&] { ++first; });
    Tweaker::Self()->Register("test", [] { return true; }, [&] { ++second; });
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "same name: test"));
    EXPECT_EQ(log.Lines().back().tag, "Tweaker");
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TweakerTest, AnActionRunsInEachFrameItsConditionHoldsAfterTheFrameUpdates) {
    struct Key : Engine::Behaviour {
        bool down = false;
        int frame = 0;
        // The counter rises before the comparison, so down is true after the third update and
        // false again after the fourth.
        void Update() override { down = ++frame == 3; }  // goes down in the third frame only
    };
    Key& key = scene().CreateGameObject("key").AddComponent<Key>();
    std::vector<int> ran;
    Tweaker::Self()->Register("o", [&] { return key.down; }, [&] { ran.push_back(key.frame); });
    RunFrames(5);
    // One entry from five frames: the action ran for the single frame whose condition held, while
    // the counter still read 3.
    EXPECT_EQ(ran, (std::vector<int>{3}));
}

TEST_F(TweakerTest, UnregisterRemovesAndIgnoresUnknownNames) {
    int calls = 0;
    Tweaker::Self()->Register("t", [] { return true; }, [&] { ++calls; });
    // An unknown name must neither throw nor disturb "t", whose action still runs in the next step
    // and brings the count to 1.
    Tweaker::Self()->Unregister("never registered");
    Step();
    Tweaker::Self()->Unregister("t");
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Tweaker::Self()->tweaks().empty());
}

}  // namespace
