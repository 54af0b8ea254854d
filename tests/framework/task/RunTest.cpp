/*
 * Runs the task helpers against a stepped engine and checks in which frame each callback fires,
 * what it is passed and when the task reports being done. Time moves only through Step and
 * RunFrames, so the expected frames can be worked out by hand. Some helpers make their first call
 * inside the starting call and others wait for a later frame, which is why many tests look at the
 * counts before the first step. The last tests cover windows and the service classes over the same
 * helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/debuggui/DebugGui.h"
#include "framework/task/CoroutineHelper.h"
#include "framework/task/Run.h"
#include "framework/task/details/CoroutineService.h"
#include "framework/task/details/TaskService.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::Task::Run;

class Tasks : public Testing::EngineFixture {
protected:
    std::vector<int> frames;  // frame numbers of the calls
    int Frame() const { return time().frameCount(); }
    void SetUp() override { Step(); }  // tasks start between frames 0 and 1 unless a test says
};

TEST_F(Tasks, EveryCountsPositiveDelaysAsSecondsAndOthersAsFrames) {
    struct Case {
        float initialDelay, delay;
        std::vector<int> expected;
    };
    // Started before frame 1; eight frames of 1/60 s follow.
    const Case cases[] = {
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},   // inside the call, then every frame
        {-3, -3, {3, 6}},                      // wait 3 frames, then every 3
        {0, -0.4f, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // -0.4 rounds to 0 frames, but at least one
        {-2.5f, -1.5f, {2, 4, 6, 8}},           // halves go to the even neighbour
        {0.05f, 0.05f, {3, 6}},                // seconds: 3 frames of 1/60 reach 0.05
    };
    for (const Case& c : cases) {
        // A runtime for each case gives it a clock of its own and keeps the preceding case's task
        // out of its frames.
        Engine::Runtime engine(Engine::RuntimeOptions{dataDir()});
        std::vector<int> calls;
        engine.Step();
        int stepsDone = 0;  // 0: inside the call
        auto task = Run::Every(c.initialDelay, c.delay, [&](float) { calls.push_back(stepsDone); });
        for (; stepsDone < 8;) {
            // Raised before the frame runs, so a call in the first frame after the start is
            // recorded as 1 and only a call made inside Every is recorded as 0.
            ++stepsDone;
            engine.Step();
        }
        EXPECT_EQ(calls, c.expected) << c.initialDelay << ", " << c.delay;
    }
}

TEST_F(Tasks, EveryPassesTheTimeSinceThePreviousCall) {
    std::vector<float> dts;
    // After one frame 0.1 s is short of 0.15, after two 0.2 s is past it. The next wait starts
    // there: 0.1 and 0.2 fall short of 0.25, and 0.3 reaches it. The callback gets the measured
    // time, not the requested delay.
    auto task = Run::Every(0.15f, 0.25f, [&](float dt) { dts.push_back(dt); });
    RunFrames(5, 0.1f);  // calls in the 2nd frame (0.2 s after the start) and the 5th (0.3 s later)
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.2f, 1e-4f);
    EXPECT_NEAR(dts[1], 0.3f, 1e-4f);
    task->Abort();
    RunFrames(3, 0.1f);
    EXPECT_EQ(dts.size(), 2u);
    EXPECT_TRUE(task->isDone);
}

TEST_F(Tasks, AfterZeroCallsInTheNextFrameNeverInsideTheCall) {
    auto task = Run::After(0.0f, [&] { frames.push_back(Frame()); });
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(task->isDone);
    Step();
    EXPECT_EQ(frames, (std::vector<int>{1}));
    EXPECT_TRUE(task->isDone);
}

TEST_F(Tasks, LerpRisesToExactlyOneAndAbortOnlyMutesIt) {
    std::vector<float> values;
    auto task = Run::Lerp(0.1f, [&](float t) { values.push_back(t); });
    // Ten frames make 0.3 s, well past the duration of 0.1 s, so the end of the ramp is included.
    RunFrames(10, 0.03f);
    ASSERT_GE(values.size(), 3u);
    EXPECT_NEAR(values[0], Engine::Config::kDefaultFedFrameSeconds / 0.1f, 1e-4f);  // inside the call
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // Compared exactly: frames of 0.03 s do not land on 0.1 s, so the final value has to be cut to
    // 1.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_TRUE(task->isDone);

    values.clear();
    auto muted = Run::Lerp(0.1f, [&](float t) { values.push_back(t); });
    muted->Abort();
    Step(0.03f);
    // The one value was delivered inside Lerp, before Abort. The task still runs out its time
    // silently and is done only after that.
    EXPECT_EQ(values.size(), 1u);
    EXPECT_FALSE(muted->isDone);
    RunFrames(4, 0.03f);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_TRUE(muted->isDone);
}

TEST_F(Tasks, EachFrameAbortedInTheSameFrameRanOnce) {
    int calls = 0;
    auto task = Run::EachFrame([&] { ++calls; });
    // The first call has already happened inside EachFrame, so aborting can only prevent the later
    // ones.
    task->Abort();
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(task->isDone);
}

TEST_F(Tasks, ExecuteWhenDoneOnADoneTaskCallsAtOnce) {
    // An empty action is allowed; the task then serves as a plain timer.
    auto done = Run::After(0.0f, {});
    Step();
    ASSERT_TRUE(done->isDone);
    int calls = 0;
    done->ExecuteWhenDone([&] { ++calls; });
    EXPECT_EQ(calls, 1);

    // Three frames of 1/60 s reach 0.05 s and the fourth about 0.067 s, so the task ends in the
    // fourth.
    auto later = Run::After(0.06f, {});
    later->ExecuteWhenDone([&] { frames.push_back(Frame()); });
    RunFrames(5);
    EXPECT_EQ(frames, (std::vector<int>{5}));  // the 4th frame from now (frames count from 2 here)
}

// Counts 1 when started and one more at each of the next two resumptions. The counter is held by
// reference and must outlive the routine.
Engine::Routine TwoFrames(int& steps) {
    ++steps;
    co_await Engine::NextFrame{};
    ++steps;
    co_await Engine::NextFrame{};
    ++steps;
}

// Sets the flag once the awaited routine has ended. The flag is held by reference, so it must live
// until then.
Engine::Routine WaitsFor(Engine::RoutineHandle handle, bool& resumed) {
    co_await handle;
    resumed = true;
}

TEST_F(Tasks, CoroutineWrapsARoutineAndWaitForEndsWithTheTask) {
    int steps = 0;
    auto task = Run::Coroutine(TwoFrames(steps));
    EXPECT_EQ(steps, 1);
    bool resumed = false;
    Quor::Task::CoroutineHelper::Self()->StartRoutine(WaitsFor(task->WaitFor(), resumed));
    task->Abort();  // has no effect on a wrapped routine
    Step();
    EXPECT_FALSE(task->isDone);
    Step();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(task->isDone);
    // The waiting routine gets one more frame after the task is done before the flag is checked.
    Step();
    EXPECT_TRUE(resumed);
}

TEST_F(Tasks, OnDelegateStaysSubscribedUntilAborted) {
    Quor::Task::SimpleEvent event;
    int calls = 0;
    auto task = Run::OnDelegate(event, Quor::Task::SimpleEvent::MakeDelegate([&] { ++calls; }));
    // Running the event calls the subscriber directly, with no frame needed; the Step in between
    // shows that the subscription outlives a frame.
    event.Run();
    Step();
    event.Run();
    EXPECT_EQ(calls, 2);
    task->Abort();
    // The subscription is checked only after a frame has passed, so nothing is fixed here about an
    // event run directly after Abort.
    Step();
    event.Run();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.count(), 0u);
    EXPECT_TRUE(task->isDone);
}

TEST_F(Tasks, GuiTasksDrawUntilTheirTimeIsUpOrTheyAreAborted) {
    Engine::DebugGui gui;
    // The two hooks bracket the GUI phase: drawing callbacks need a frame that has been begun on
    // the debug GUI.
    runtime().AddHook(Engine::FramePhase::BeforeGui, [&] { gui.BeginFrame({}); });
    runtime().AddHook(Engine::FramePhase::AfterGui, [&] { gui.EndFrame(); });
    int timed = 0;
    int open = 0;
    auto timedTask = Run::OnGUI(0.06f, [&] { ++timed; });
    auto window = Run::CreateGUIWindow({10, 10, 100, 50}, "Stats", [&](Quor::Task::Run::CTempWindow&) { ++open; });
    auto second = Run::CreateGUIWindow({}, "Other", {});
    EXPECT_EQ(second->winID, window->winID + 1);
    RunFrames(6);
    EXPECT_EQ(timed, 3);  // three frames of 1/60 s; done in the fourth, 0.06 s after the start
    EXPECT_EQ(open, 6);
    window->Close();
    Step();
    EXPECT_EQ(open, 6);
    // A closed window stops drawing in the next frame, but its entry is looked for only after a
    // second one, which leaves time for the list to be tidied.
    Step();
    const auto& list = Quor::Task::CoroutineHelper::Self()->m_OnGUIObjects;
    EXPECT_EQ(list.size(), 1u);  // only the second window is left
}

TEST_F(Tasks, WithoutADebugGuiWindowsDrawNothingAndStayPut) {
    int drawn = 0;
    auto window = Run::CreateGUIWindow({10, 20, 100, 50}, "Stats", [&](Quor::Task::Run::CTempWindow&) { ++drawn; });
    RunFrames(3);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(window->pos, (Quor::Utils::Rect{10, 20, 100, 50}));
    // The window's task keeps running even though nothing can be drawn.
    EXPECT_FALSE(window->inst->isDone);
}

TEST_F(Tasks, ServicesStartOnTheHostAndToleratesMissingActions) {
    Quor::Task::Details::TaskService tasks;
    auto silent = tasks.After(0.01f, nullptr);
    RunFrames(2);
    // The service hands out a more general task pointer; isDone is read from the Run behind it.
    EXPECT_TRUE(std::static_pointer_cast<Quor::Task::Run>(silent)->isDone);
    tasks.nullTask()->Abort();
    // Two separate services return the same null task, so it can be recognised by comparing
    // pointers.
    EXPECT_EQ(tasks.nullTask(), Quor::Task::Details::TaskService().nullTask());

    Quor::Task::Details::CoroutineService routines;
    int steps = 0;
    routines.Start(TwoFrames(steps));
    auto repeat = tasks.Every(0.0f, [&](float) { ++steps; });
    // Also ends the repeat started through the other service: steps stays at 2 over the next three
    // frames.
    routines.StopAll();
    RunFrames(3);
    EXPECT_EQ(steps, 2);  // one step of the routine, one call of the repeat, both inside the start
    // A default-constructed routine has nothing to run and is refused at once.
    EXPECT_THROW(routines.Start(Engine::Routine()), std::invalid_argument);
    EXPECT_NE(scene().Find("_Quor::Task::CoroutineHelper"), nullptr);
}

}  // namespace
