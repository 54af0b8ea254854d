/*
 * Feeds the engine frames of chosen length and checks what runs, in which order and how often.
 * Recorder behaviours, a recording physics step and a routine write into one journal, which tests
 * clear after their setup and compare with the expected entries. Other tests count fixed steps,
 * read the scaled and paused clock, let a callback throw, and check hooks, facility lifetime and
 * which engine is current.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/IPhysicsStep.h"
#include "engine/routines/Routine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Testing::Journal;
using Testing::Recorder;

// Writes physics calls into the same journal as the behaviour callbacks, so one comparison covers
// the order of both. It keeps a reference, which is why the fixture declares the journal before
// it.
class RecordingPhysics : public Engine::IPhysicsStep {
public:
    explicit RecordingPhysics(Journal& journal) : journal_(journal) {}
    void Simulate(float seconds) override {
        journal_.push_back("physics:Simulate");
        simulated += seconds;
    }
    void ReportContacts() override { journal_.push_back("physics:Contacts"); }
    float simulated = 0.0f;

private:
    Journal& journal_;
};

// Waits before it writes, so starting the routine adds nothing to the journal and its first entry
// comes from a frame.
Engine::Routine EveryFrame(Journal& journal) {
    for (;;) {
        co_await Engine::NextFrame{};
        journal.push_back("routine:step");
    }
}

class FrameLoop : public Testing::EngineFixture {
protected:
    Journal journal;
    RecordingPhysics physics{journal};
    void SetUp() override { runtime().physicsStep_set(&physics); }
};

TEST_F(FrameLoop, OneFrameRunsThePhasesInOrder) {
    Recorder& recorder = scene().CreateGameObject("a").AddComponent<Recorder>(journal);
    recorder.StartRoutine(EveryFrame(journal));
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    journal.clear();

    runtime().AddHook(Engine::FramePhase::Render, [&] { journal.push_back("hook:Render"); });
    // Destroy just marks the object here. It still gets its whole frame, and OnDisable and
    // OnDestroy come after the render hook.
    scene().Destroy(recorder.gameObject());
    // A frame of exactly one fixed step, so FixedUpdate and Simulate appear once.
    Step(Engine::Config::kFixedStepSeconds);

    EXPECT_EQ(journal, (Journal{"a:Start", "a:FixedUpdate", "physics:Simulate", "physics:Contacts", "a:Update",
                                "routine:step", "a:LateUpdate", "a:OnGUI", "hook:Render", "a:OnDisable",
                                "a:OnDestroy"}));
}

TEST_F(FrameLoop, PhysicsStepsFollowTheFixedStep) {
    struct Case {
        float frameSeconds;
        int frames;
        int expectedSteps;
    };
    // Steps of 1/60 s: one per 1/60 s frame, two per 1/30 s frame, one per two 1/120 s frames;
    // a 1 s stall is cut to 1/3 s and then to the step cap per frame.
    static_assert(Engine::Config::kFixedStepSeconds == 1.0f / 60.0f);
    // Third row: 10 frames of half a step each make 5 steps. Last row: 1/3 s would still hold 20
    // steps, so the cap decides the count.
    const Case cases[] = {{1.0f / 60.0f, 60, 60},
                          {1.0f / 30.0f, 10, 20},
                          {1.0f / 120.0f, 10, 5},
                          {1.0f, 1, Engine::Config::kMaxPhysicsStepsPerFrame}};
    for (const Case& c : cases) {
        // A new engine for each row, so time left over from one row cannot add a step to the next.
        Engine::Runtime engine;
        int steps = 0;
        struct Counting : Engine::IPhysicsStep {
            int* count;
            void Simulate(float) override { ++*count; }
            void ReportContacts() override {}
        } counting;
        counting.count = &steps;
        engine.physicsStep_set(&counting);
        engine.RunFrames(c.frames, c.frameSeconds);
        // Exact: these frame lengths are the step times powers of two, so no rounding creeps in.
        EXPECT_EQ(steps, c.expectedSteps) << c.frameSeconds << " s x " << c.frames;
    }
}

TEST_F(FrameLoop, ALoadedLevelStepsOnTheSameFramesWhateverCameBefore) {
    // Frames of 1.5 steps: a fresh level steps once, twice, once, twice...
    const float frame = 1.5f * Engine::Config::kFixedStepSeconds;
    const auto stepsPerFrame = [&](int frames) {
        Journal steps;
        for (int i = 0; i < frames; ++i) {
            journal.clear();
            Step(frame);
            // A Journal holds strings, so the counts are stored as text and two runs can be
            // compared directly.
            steps.push_back(std::to_string(std::count(journal.begin(), journal.end(), "physics:Simulate")));
        }
        return steps;
    };
    runtime().scenes().AddScene("Level", [](Engine::Scene&) {});
    runtime().scenes().LoadScene("Level");
    const Journal fresh = stepsPerFrame(4);
    // Five frames of 1.5 steps make 7.5. If the leftover half survived the load, the next frame
    // would reach 2.0 and step twice, where the first run stepped once.
    stepsPerFrame(1);  // half a step left over
    runtime().scenes().LoadScene("Level");
    EXPECT_EQ(stepsPerFrame(4), fresh);
}

TEST_F(FrameLoop, TimeAdvancesWithTheFedClockAndScale) {
    RunFrames(3, 0.1f);
    EXPECT_NEAR(time().time(), 0.3f, 1e-5f);
    EXPECT_NEAR(time().deltaTime(), 0.1f, 1e-6f);
    EXPECT_EQ(time().frameCount(), 3);

    runtime().time().timeScale_set(0.5f);
    // At scale 0.5 the fed 0.1 s adds 0.05 s of game time, 0.3 + 0.05 = 0.35, while real time goes
    // on from 0.3 to 0.4.
    Step(0.1f);
    EXPECT_NEAR(time().deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(time().unscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(time().time(), 0.35f, 1e-5f);
    EXPECT_NEAR(time().realtimeSinceStartup(), 0.4f, 1e-5f);

    // Time cannot run backwards, and steps of zero length could never catch up with the clock, so
    // these values throw.
    EXPECT_THROW(runtime().time().timeScale_set(-1.0f), std::invalid_argument);
    EXPECT_THROW(runtime().time().fixedDeltaTime_set(0.0f), std::invalid_argument);
    EXPECT_THROW(Step(-0.1f), std::invalid_argument);
}

// Pauses are counted: time stays held until Resume has been called as often as Pause. The scale is
// kept apart from this, so it needs no restoring afterwards.
TEST_F(FrameLoop, APauseHoldsGameTimeAndPhysicsButLeavesTheScaleAlone) {
    int steps = 0;
    struct Counter : Engine::Behaviour {
        int* steps;
        explicit Counter(int* steps) : steps(steps) {}
        void FixedUpdate() override { ++*steps; }
    };
    scene().CreateGameObject("c").AddComponent<Counter>(&steps);
    runtime().time().timeScale_set(0.5f);
    runtime().time().Pause();
    runtime().time().Pause();  // two holders
    RunFrames(10, 0.1f);
    EXPECT_EQ(time().time(), 0.0f);
    EXPECT_EQ(time().deltaTime(), 0.0f);
    EXPECT_NEAR(time().unscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_EQ(steps, 0);
    runtime().time().Resume();
    Step(0.1f);
    EXPECT_EQ(time().time(), 0.0f) << "one holder still holds it";
    runtime().time().Resume();
    runtime().time().Resume();  // one too many does nothing
    EXPECT_FALSE(time().paused());
    // The 0.5 set before the pause applies again, so 0.1 s fed gives 0.05 s, enough for the first
    // fixed steps.
    Step(0.1f);
    EXPECT_NEAR(time().deltaTime(), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);
    EXPECT_GT(steps, 0);
}

TEST_F(FrameLoop, DeltaTimeInsideAPhysicsStepIsTheStepLength) {
    struct Probe : Engine::Behaviour {
        // A frame length is not negative, so -1 left in either field shows that its callback did
        // not run.
        float fixedDelta = -1;
        float frameDelta = -1;
        void FixedUpdate() override { fixedDelta = time().deltaTime(); }
        void Update() override { frameDelta = time().deltaTime(); }
    };
    Probe& probe = scene().CreateGameObject("p").AddComponent<Probe>();
    // Long enough for about three fixed steps, so both callbacks run in this one frame and read
    // different values from the same call.
    Step(0.05f);
    EXPECT_FLOAT_EQ(probe.fixedDelta, Engine::Config::kFixedStepSeconds);
    EXPECT_FLOAT_EQ(probe.frameDelta, 0.05f);
}

TEST_F(FrameLoop, StartWaitsUntilTheBehaviourIsEnabled) {
    // With a step of 1000 s, these short frames reach no physics step and FixedUpdate stays out of
    // the journal.
    runtime().time().fixedDeltaTime_set(1000.0f);
    Recorder& recorder = scene().CreateGameObject("a").AddComponent<Recorder>(journal);
    recorder.enabled_set(false);
    Step();
    // Drops the entries from creating and disabling the recorder. What the next frame adds would
    // be a callback on a disabled behaviour.
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());

    recorder.enabled_set(true);
    Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnGUI"}));
}

TEST_F(FrameLoop, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Engine::Behaviour {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (!spawned) {
                spawned = true;
                scene().CreateGameObject("child").AddComponent<Recorder>(*journal);
            }
        }
    };
    runtime().time().fixedDeltaTime_set(1000.0f);
    // Setting the journal after AddComponent is early enough, because the spawner first uses it in
    // Update.
    scene().CreateGameObject("spawner").AddComponent<Spawner>().journal = &journal;
    Step(0.01f);
    // Awake and OnEnable run at once inside AddComponent, but the child gets no Start, nor even
    // the LateUpdate of the frame it was born in.
    EXPECT_EQ(journal, (Journal{"child:Awake", "child:OnEnable"}));
    journal.clear();
    Step(0.01f);
    EXPECT_EQ(journal, (Journal{"child:Start", "child:Update", "child:LateUpdate", "child:OnGUI"}));
}

TEST_F(FrameLoop, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    struct Failing : Engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Testing::LogRecorder log;
    scene().CreateGameObject("bad").AddComponent<Failing>();
    // Created after the failing object, so its Update comes later in the same frame and would be
    // missing if the exception ended the loop.
    Recorder& after = scene().CreateGameObject("good").AddComponent<Recorder>(journal);
    Step(0.01f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Update of 'bad' failed: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good:Update"), journal.end());
    EXPECT_TRUE(after.isActiveAndEnabled());
}

TEST_F(FrameLoop, HooksRunAtTheirPhaseAndCanBeRemoved) {
    int calls = 0;
    const int id = runtime().AddHook(Engine::FramePhase::FrameEnd, [&] { ++calls; });
    RunFrames(2);
    runtime().RemoveHook(id);
    RunFrames(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace

namespace {

TEST(RuntimeFacilities, LiveUntilEveryObjectIsGoneAndEndInReverseOrder) {
    std::vector<std::string> events;
    struct Facility {
        std::vector<std::string>* events;
        std::string name;
        ~Facility() { events->push_back("end " + name); }
    };
    struct Watched : Engine::Behaviour {
        std::vector<std::string>* events;
        void OnDestroy() override { events->push_back("object destroyed"); }
    };
    {
        Engine::Runtime runtime;
        runtime.AddFacility(std::make_shared<Facility>(Facility{&events, "physics"}));
        runtime.AddFacility(std::make_shared<Facility>(Facility{&events, "renderer"}));
        runtime.scene().CreateGameObject("o").AddComponent<Watched>().events = &events;
        EXPECT_EQ(runtime.FindFacility<Facility>()->name, "physics");
        EXPECT_EQ(runtime.FindFacility<int>(), nullptr);
        // The temporaries copied into make_shared wrote their own "end" entries when they died, so
        // the list is emptied before the runtime goes.
        events.clear();
    }
    // Objects go first, so an OnDestroy can still use the facilities. Those then end last added
    // first, so a later one may rely on an earlier one.
    EXPECT_EQ(events, (std::vector<std::string>{"object destroyed", "end renderer", "end physics"}));
}

}  // namespace

namespace {

// Ending an older engine leaves the current one alone, and ending the newest hands the role back
// to the latest one still alive.
TEST(RuntimeCurrent, IsTheLastLiveEngineWhateverOrderTheyEndIn) {
    auto first = std::make_unique<Engine::Runtime>();
    auto second = std::make_unique<Engine::Runtime>();
    EXPECT_EQ(&Engine::Runtime::Current(), second.get());
    first.reset();
    EXPECT_EQ(&Engine::Runtime::Current(), second.get());
    auto third = std::make_unique<Engine::Runtime>();
    third.reset();
    EXPECT_EQ(&Engine::Runtime::Current(), second.get());
    EXPECT_NE(second->id(), 0u);
}

}  // namespace
