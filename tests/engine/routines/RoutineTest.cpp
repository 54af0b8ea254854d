/*
 * Checks when coroutine routines start, resume, wait, stop and fail, by stepping the engine frame
 * by frame. The coroutines append text with the current frame number to a list or raise a counter,
 * and the tests compare that record with the expected order. A routine runs up to its first wait
 * inside StartRoutine and goes on in later frames. The handle tells how it ended: done covers any
 * end, completed just the normal one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routines/RoutineScheduler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Steps = std::vector<std::string>;

struct Host : Engine::Behaviour {};

class Routines : public Testing::EngineFixture {
protected:
    Steps steps;
    // Created while the fixture is constructed, so the scene must already be usable once the base
    // class is built.
    Host& host = scene().CreateGameObject("host").AddComponent<Host>();
    std::string Frame() const { return std::to_string(time().frameCount()); }
};

// The coroutine keeps references to the list and the clock, not copies. Both must outlive the
// routine, as it reads them again after each wait.
Engine::Routine Frames(Steps& steps, const Engine::Time& time, int count) {
    for (int i = 0; i < count; ++i) {
        steps.push_back("frame " + std::to_string(time.frameCount()));
        co_await Engine::NextFrame{};
    }
    steps.push_back("end " + std::to_string(time.frameCount()));
}

TEST_F(Routines, TheFirstStepRunsInsideStartThenOneStepPerFrame) {
    Step();  // now between frames 0 and 1
    Engine::RoutineHandle handle = host.StartRoutine(Frames(steps, time(), 2));
    EXPECT_EQ(steps, (Steps{"frame 1"}));
    EXPECT_TRUE(handle.running());
    RunFrames(2);
    // The frame number rises when a step finishes. The start between frames therefore records 1,
    // the next step still runs as frame 1, and the one after it ends the routine as frame 2.
    EXPECT_EQ(steps, (Steps{"frame 1", "frame 1", "end 2"}));
    EXPECT_TRUE(handle.done());
    EXPECT_TRUE(handle.completed());
}

TEST_F(Routines, AWaitBegunInsideAFrameNeverEndsInThatFrame) {
    struct Starter : Engine::Behaviour {
        Steps* steps;
        bool started = false;
        void Update() override {
            if (!started) {
                started = true;
                StartRoutine(Frames(*steps, time(), 1));
            }
        }
    };
    // The pointer is set after the component is added but before the first Step, which is when
    // Update first uses it.
    scene().CreateGameObject("s").AddComponent<Starter>().steps = &steps;
    Step();
    EXPECT_EQ(steps, (Steps{"frame 0"}));
    Step();
    EXPECT_EQ(steps, (Steps{"frame 0", "end 1"}));
}

Engine::Routine Sleep(Steps& steps, const Engine::Time& time, float seconds) {
    co_await Engine::WaitSeconds{seconds};
    steps.push_back("woke " + std::to_string(time.frameCount()));
}

TEST_F(Routines, WaitSecondsEndsOnTheFirstFrameAtOrAfterTheDeadline) {
    struct Case {
        float seconds;
        float frame;
        std::string woke;
    };
    // Frames of 0.1 s; started between frames at game time 0.1 (after one frame).
    const Case cases[] = {{0.0f, 0.1f, "woke 1"}, {-1.0f, 0.1f, "woke 1"}, {0.25f, 0.1f, "woke 3"},
                          {0.2f, 0.1f, "woke 2"}, {1.0f, 0.25f, "woke 4"}};
    for (const Case& c : cases) {
        // A fresh engine for each row puts the clock and frame count back at their start, so the
        // expected frame numbers do not depend on the rows before.
        Engine::Runtime engine;
        Host& h = engine.scene().CreateGameObject("h").AddComponent<Host>();
        Steps woke;
        engine.Step(0.1f);
        h.StartRoutine(Sleep(woke, engine.time(), c.seconds));
        // The limit of six frames ends the loop when a routine never wakes. The comparison below
        // then fails instead of the test hanging.
        for (int i = 0; i < 6 && woke.empty(); ++i) {
            engine.Step(c.frame);
        }
        EXPECT_EQ(woke, (Steps{c.woke})) << c.seconds << " s in frames of " << c.frame;
    }
}

Engine::Routine Child(Steps& steps) {
    steps.push_back("child start");
    co_await Engine::NextFrame{};
    steps.push_back("child end");
}

Engine::Routine Parent(Steps& steps) {
    steps.push_back("parent start");
    co_await Child(steps);
    steps.push_back("parent after child");
}

Engine::Routine Waiter(Steps& steps, Engine::RoutineHandle other) {
    co_await other;
    steps.push_back("waiter done");
}

TEST_F(Routines, WaitingForAnotherRoutine) {
    host.StartRoutine(Parent(steps));
    EXPECT_EQ(steps, (Steps{"parent start", "child start"}));
    Step();
    // The child's end resumes the parent within the same frame; waiting for a child costs no extra
    // frame.
    EXPECT_EQ(steps, (Steps{"parent start", "child start", "child end", "parent after child"}));

    steps.clear();
    Engine::RoutineHandle sleeper = host.StartRoutine(Sleep(steps, time(), 0.05f));
    host.StartRoutine(Waiter(steps, sleeper));
    host.StartRoutine(Waiter(steps, Engine::RoutineHandle()));  // an empty handle reads as done
    EXPECT_EQ(steps, (Steps{"waiter done"}));
    RunFrames(4, 0.02f);
    EXPECT_EQ(steps, (Steps{"waiter done", "woke 3", "waiter done"}));  // 1/60 + 3 x 0.02 >= 1/60 + 0.05
}

Engine::Routine Forever(int& count) {
    for (;;) {
        ++count;
        co_await Engine::NextFrame{};
    }
}

TEST_F(Routines, StoppedRoutinesDoNotResume) {
    int count = 0;
    Engine::RoutineHandle handle = host.StartRoutine(Forever(count));
    Step();
    host.StopRoutine(handle);
    RunFrames(3);
    // One count comes from the start and one from the single step. The three frames after the stop
    // add nothing.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(handle.done());
    EXPECT_FALSE(handle.completed());

    int others = 0;
    host.StartRoutine(Forever(others));
    host.StartRoutine(Forever(others));
    host.StopAllRoutines();
    Step();
    // Both routines counted once while starting, before StopAllRoutines ended them.
    EXPECT_EQ(others, 2);
    EXPECT_EQ(runtime().routines().runningCount(), 0u);
}

// The handle is taken by reference because it is assigned only after StartRoutine returns. The
// first wait gives the caller time to do so; without it, the routine would pass a still empty
// handle to StopRoutine.
Engine::Routine StopsItself(Host& host, Engine::RoutineHandle& self, int& after) {
    co_await Engine::NextFrame{};
    host.StopRoutine(self);
    ++after;  // the current step still finishes
    co_await Engine::NextFrame{};
    ++after;
}

TEST_F(Routines, ARoutineCanStopItself) {
    int after = 0;
    Engine::RoutineHandle self;
    self = host.StartRoutine(StopsItself(host, self, after));
    RunFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(self.done());
}

TEST_F(Routines, RoutinesStopWithTheirHost) {
    int count = 0;
    host.StartRoutine(Forever(count));
    host.gameObject().SetActive(false);
    RunFrames(2);
    EXPECT_EQ(count, 1);
    EXPECT_THROW(host.StartRoutine(Forever(count)), std::logic_error);

    host.gameObject().SetActive(true);
    int other = 0;
    host.StartRoutine(Forever(other));
    // From here the host reference is dangling, so the rest of the test reads just its local
    // counter.
    scene().DestroyImmediate(host.gameObject());
    RunFrames(2);
    EXPECT_EQ(other, 1);
}

Engine::Routine Throws() {
    // Waiting first moves the throw out of StartRoutine and into a frame, where the scheduler has
    // to deal with it.
    co_await Engine::NextFrame{};
    throw std::runtime_error("broken step");
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    Testing::LogRecorder log;
    Engine::RoutineHandle handle = host.StartRoutine(Throws());
    int count = 0;
    host.StartRoutine(Forever(count));
    RunFrames(2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "a routine failed: broken step"));
    EXPECT_TRUE(handle.done());
    EXPECT_FALSE(handle.completed());
    // One count at the start and one in each of the two frames: the failure of one routine does
    // not disturb another on the same host.
    EXPECT_EQ(count, 3);
    EXPECT_THROW(host.StartRoutine(Engine::Routine()), std::invalid_argument);
}

}  // namespace
