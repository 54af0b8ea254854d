#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Testing::Journal;
using Testing::Recorder;

class SceneLoading : public Testing::EngineFixture {
protected:
    Journal journal;
    void SetUp() override {
        runtime().time().fixedDeltaTime_set(1000.0f);  // no physics steps here
        // The order of adding gives the index: Splash is 0 and Game is 1, and the tests load by
        // these numbers.
        runtime().scenes().AddScene("Splash", [this](Engine::Scene& s) {
            s.CreateGameObject("logo").AddComponent<Recorder>(journal);
        });
        runtime().scenes().AddScene("Game", [this](Engine::Scene& s) {
            s.CreateGameObject("world").AddComponent<Recorder>(journal);
        });
    }
};

TEST_F(SceneLoading, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    std::vector<std::string> loaded;
    runtime().scenes().AddSceneLoaded([&](const Engine::SceneInfo& info) {
        loaded.push_back(std::to_string(info.index) + ":" + info.name);
    });
    runtime().scenes().LoadScene(0);
    Step();
    Recorder& keeper = scene().CreateGameObject("app").AddComponent<Recorder>(journal);
    scene().DontDestroyOnLoad(keeper.gameObject());
    // Not marked itself: it survives the load because its parent does.
    Engine::GameObject& child = scene().CreateGameObject("appChild", &keeper.transform());
    RunFrames(2, 0.25f);
    // The frame that Step ran after the request counts as well, so one default frame is added to 2
    // x 0.25 s. Game, requested during Update, starts counting with the frame after.
    EXPECT_FLOAT_EQ(time().timeSinceLevelLoad(), 0.5f + Engine::Config::kDefaultFedFrameSeconds);
    journal.clear();

    struct Loader : Engine::Behaviour {
        bool go = false;
        void Update() override {
            if (go) {
                runtime().scenes().LoadScene("Game");
                go = false;
            }
        }
        Engine::Runtime& runtime() { return scene().runtime(); }
    };
    scene().Find("logo")->AddComponent<Loader>().go = true;
    journal.clear();
    Step();

    // The splash object finishes its frame, then goes; the new scene's object is created.
    EXPECT_EQ(journal, (Journal{"logo:Update", "app:Update", "logo:LateUpdate", "app:LateUpdate", "logo:OnGUI",
                                "app:OnGUI", "logo:OnDisable", "logo:OnDestroy", "world:Awake", "world:OnEnable"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"0:Splash", "1:Game"}));
    EXPECT_EQ(scene().Find("logo"), nullptr);
    // The same address as before: the object was carried over, not copied.
    EXPECT_EQ(scene().Find("app"), &keeper.gameObject());
    EXPECT_EQ(scene().Find("appChild"), &child);
    EXPECT_TRUE(scene().SurvivesLoad(child));
    EXPECT_EQ(runtime().scenes().activeSceneIndex(), 1);

    Step(0.25f);
    EXPECT_FLOAT_EQ(time().timeSinceLevelLoad(), 0.25f);
}

TEST_F(SceneLoading, BuiltHandlersRunBeforeTheNewObjectsAreCreated) {
    runtime().scenes().AddSceneBuilt([&](const Engine::SceneInfo& info) { journal.push_back("built:" + info.name); });
    runtime().scenes().LoadScene(1);
    Step();
    // ASSERT rather than EXPECT, because the next lines index into the journal.
    ASSERT_GE(journal.size(), 2u);
    // Handlers get their turn before the first Awake, so what they set up is ready when the
    // objects wake.
    EXPECT_EQ(journal[0], "built:Game");
    EXPECT_EQ(journal[1], "world:Awake");
}

TEST_F(SceneLoading, LoadingTheSameSceneAgainStartsItFresh) {
    runtime().scenes().LoadScene(1);
    Step();
    // The new object has the same name and might even reuse the address, so a weak reference is
    // what proves that the first one died.
    Engine::WeakRef<Engine::GameObject> first(scene().Find("world"));
    runtime().scenes().LoadScene(1);
    Step();
    EXPECT_FALSE(first);
    EXPECT_NE(scene().Find("world"), nullptr);
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(SceneLoading, WhileASceneIsInjectedLookupsFindOnlyItsOwnObjectsAndTheSurvivors) {
    // "world" loads again from itself: every search its injection makes must find the new
    // objects, never the ones about to go, whatever way it searches.
    struct Found {
        Engine::GameObject* byName = nullptr;
        Engine::GameObject* inactiveByName = nullptr;
        Engine::GameObject* byTag = nullptr;
        Recorder* byType = nullptr;
        std::size_t ofType = 0;
        Engine::GameObject* survivor = nullptr;
    };
    Found found;
    bool failInjection = false;
    runtime().scenes().AddSceneBuilt([&](const Engine::SceneInfo&) {
        found.byName = scene().Find("world");
        found.inactiveByName = scene().Find("world", true);
        found.byTag = scene().FindWithTag("Player");
        found.byType = scene().FindObjectOfType<Recorder>(true);
        found.ofType = scene().FindObjectsOfType<Recorder>(true).size();
        found.survivor = scene().Find("app");
        if (failInjection) throw std::runtime_error("nothing is bound to IRules");
    });
    runtime().scenes().LoadScene(1);
    Step();
    scene().DontDestroyOnLoad(scene().CreateGameObject("app"));

    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the load fails" : "the load succeeds");
        failInjection = fails;
        Engine::GameObject* old = scene().Find("world");
        ASSERT_NE(old, nullptr);
        old->tag_set("Player");
        runtime().scenes().LoadScene(1);
        Step();
        const Engine::GameObject* incoming = found.inactiveByName;
        ASSERT_NE(incoming, nullptr);
        EXPECT_NE(incoming, old);
        EXPECT_EQ(found.byName, incoming);
        EXPECT_EQ(found.byTag, nullptr) << "the old world's tag was found";
        ASSERT_NE(found.byType, nullptr);
        EXPECT_EQ(&found.byType->gameObject(), incoming);
        EXPECT_EQ(found.ofType, 1u);
        EXPECT_NE(found.survivor, nullptr) << "survivors stay in sight";
        // After a failed load the scene that stays is found again.
        EXPECT_EQ(scene().Find("world"), fails ? old : incoming);
    }
}

TEST_F(SceneLoading, AFailedLoadLeavesTheCurrentSceneRunningAndReportsOneError) {
    // The failure comes from building the scene or from a built handler (injection).
    bool builderThrows = true;
    bool handlerThrows = false;
    runtime().scenes().AddScene("Broken", [&](Engine::Scene& s) {
        s.CreateGameObject("half").AddComponent<Recorder>(journal);
        if (builderThrows) throw std::invalid_argument("Scenes/Broken: component 'Nope' is unknown");
        s.CreateGameObject("rest").AddComponent<Recorder>(journal);
    });
    runtime().scenes().AddSceneBuilt([&](const Engine::SceneInfo& info) {
        if (handlerThrows && info.name == "Broken") throw std::runtime_error("nothing is bound to IRules");
    });
    std::vector<std::string> failed;
    runtime().scenes().AddSceneFailed(
        [&](const Engine::SceneInfo& info) { failed.push_back(info.name + ": " + info.error); });
    runtime().scenes().LoadScene(0);
    Step();
    Engine::GameObject* logo = scene().Find("logo");

    for (const char* why : {"Scenes/Broken: component 'Nope' is unknown", "nothing is bound to IRules"}) {
        Testing::LogRecorder log;
        journal.clear();
        runtime().scenes().LoadScene("Broken");
        ASSERT_NO_THROW(Step()) << why;
        EXPECT_EQ(journal, (Journal{"logo:Update", "logo:LateUpdate", "logo:OnGUI"})) << why;
        EXPECT_EQ(scene().Find("logo"), logo);
        EXPECT_EQ(scene().Find("half"), nullptr);
        EXPECT_EQ(scene().objectCount(), 1u);
        EXPECT_EQ(runtime().scenes().activeScene().name, "Splash");
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                 std::string("scene 'Broken' (2) did not load, the current scene stays: ") + why))
            << why;
        builderThrows = false;
        handlerThrows = true;
    }
    EXPECT_EQ(failed, (std::vector<std::string>{"Broken: Scenes/Broken: component 'Nope' is unknown",
                                                "Broken: nothing is bound to IRules"}));
    handlerThrows = false;
    runtime().scenes().LoadScene("Broken");
    Step();
    EXPECT_NE(scene().Find("rest"), nullptr);
    EXPECT_EQ(scene().Find("logo"), nullptr);
}

TEST_F(SceneLoading, UnknownScenesAreRefused) {
    EXPECT_THROW(runtime().scenes().LoadScene(2), std::out_of_range);
    EXPECT_THROW(runtime().scenes().LoadScene(-1), std::out_of_range);
    EXPECT_THROW(runtime().scenes().LoadScene("Nowhere"), std::out_of_range);
    // A refused request must not leave a load waiting for the next frame.
    EXPECT_FALSE(runtime().scenes().loadPending());
}

}  // namespace
