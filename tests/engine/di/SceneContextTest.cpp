/*
 * Checks how a SceneContext ties containers to scenes: each load gets a child of the application
 * container, filled by the installers registered for that scene's index. Scenes are declared as
 * builder functions, LoadScene requests one, and a following Step performs the load, injecting the
 * objects before Awake. Other tests cover a load that fails, the order in which engine and context
 * are destroyed, and objects that bind themselves into their scene's container.
 */
#include <gtest/gtest.h>

#include "engine/di/ISelfBinding.h"
#include "engine/di/SceneContext.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

struct Rules {
    int level = 0;
};
struct AppService {};

// Counts its callbacks; asks for the application service when injected.
struct Splash : Engine::Behaviour, Engine::IInjectable {
    std::shared_ptr<AppService> app;
    int awakes = 0;
    int updates = 0;
    void Inject(Engine::Container& c) override { app = c.Resolve<AppService>(); }
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

struct World : Engine::Behaviour, Engine::IInjectable {
    std::shared_ptr<Rules> rules;
    std::shared_ptr<AppService> app;
    bool wiredAtAwake = false;
    int injections = 0;
    void Inject(Engine::Container& c) override {
        rules = c.Resolve<Rules>();
        app = c.Resolve<AppService>();
        ++injections;
    }
    // Both services must be present here, so the flag stays false if Awake runs before injection.
    void Awake() override { wiredAtAwake = rules && app; }
};

class SceneContextTest : public Testing::EngineFixture {
protected:
    Engine::Container app;
    void SetUp() override {
        app.BindSingle<AppService>();
        // Scenes are numbered in the order they are added: Splash is 0 and Game is 1. The tests
        // use these numbers for loading and for installers.
        runtime().scenes().AddScene("Splash", [](Engine::Scene& s) {
            // This object is marked to outlive its scene, so the later loads also run with an
            // object left over from the first one.
            s.DontDestroyOnLoad(s.CreateGameObject("app"));
            s.CreateGameObject("splash").AddComponent<Splash>();
        });
        runtime().scenes().AddScene("Game", [](Engine::Scene& s) { s.CreateGameObject("world").AddComponent<World>(); });
    }
};

TEST_F(SceneContextTest, EachLoadGetsAFreshChildContainerThatWiresTheSceneBeforeAwake) {
    Engine::SceneContext context(runtime(), app);
    // The installer belongs to scene 1 only, which is why the container of scene 0 has no Rules
    // binding below.
    context.AddInstaller(1, [](Engine::Container& c) { c.BindSingle<Rules>(); });

    runtime().scenes().LoadScene(0);
    Step();
    ASSERT_NE(context.container(), nullptr);
    EXPECT_FALSE(context.container()->HasBinding<Rules>());

    runtime().scenes().LoadScene(1);
    Step();
    World* world = scene().FindObjectOfType<World>();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->wiredAtAwake);
    EXPECT_EQ(world->app, app.Resolve<AppService>());
    // Holding the first rules keeps them alive across the reload, so the new object can't reuse
    // their address and the comparison stays meaningful.
    auto firstRules = world->rules;

    runtime().scenes().LoadScene(1);  // again: new rules, same application service
    Step();
    World* again = scene().FindObjectOfType<World>();
    // A count of one shows a new World that was injected once, not the old one injected again.
    EXPECT_EQ(again->injections, 1);
    EXPECT_NE(again->rules, firstRules);
    EXPECT_EQ(again->app, app.Resolve<AppService>());
}

TEST_F(SceneContextTest, AFailedInjectionLeavesThePreviousSceneAndItsContainer) {
    Engine::SceneContext context(runtime(), app);
    bool rulesFail = true;
    context.AddInstaller(1, [&](Engine::Container& c) {
        c.BindSingle<Rules>([&](Engine::Container&) -> std::shared_ptr<Rules> {
            // Throws while the flag is set. The flag is captured by reference, so clearing it
            // later makes the same installer work without registering it again.
            if (rulesFail) throw std::runtime_error("Info/HelixLevelInfo: no such text resource");
            return std::make_shared<Rules>();
        });
    });
    runtime().scenes().LoadScene(0);
    Step();
    // Remembered as a plain pointer to show that the failed load leaves this container in place
    // and does not swap it for a new one.
    Engine::Container* splashContainer = context.container();
    Splash* splash = scene().FindObjectOfType<Splash>();
    ASSERT_NE(splash, nullptr);

    // Created after the splash scene has loaded, so it records only what the failing load and the
    // frames after it write.
    Testing::LogRecorder log;
    runtime().scenes().LoadScene(1);
    ASSERT_NO_THROW(RunFrames(3));
    EXPECT_EQ(scene().FindObjectOfType<Splash>(), splash);
    EXPECT_EQ(splash->awakes, 1);
    // One update came from the first Step and three from RunFrames: the old scene keeps running
    // even in the frame where the load fails.
    EXPECT_EQ(splash->updates, 4);
    EXPECT_EQ(scene().FindObjectOfType<World>(), nullptr);
    EXPECT_EQ(context.container(), splashContainer);
    EXPECT_EQ(runtime().scenes().activeSceneIndex(), 0);
    // One error over three frames shows that a failed load is dropped and not tried again each
    // frame.
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    // The message gives the scene's name and index, then the chain from the object being wired to
    // the service that failed, then the original text.
    EXPECT_EQ(log.Lines()[0].message, "scene 'Game' (1) did not load, the current scene stays: building 'world' (" +
                                          Engine::TypeName(typeid(World)) + ") → " + Engine::TypeName(typeid(Rules)) +
                                          ": Info/HelixLevelInfo: no such text resource");

    rulesFail = false;
    runtime().scenes().LoadScene(1);
    Step();
    ASSERT_NE(scene().FindObjectOfType<World>(), nullptr);
    EXPECT_TRUE(scene().FindObjectOfType<World>()->wiredAtAwake);
    EXPECT_EQ(scene().FindObjectOfType<Splash>(), nullptr);
}

// Reaches its scene's container as it goes, the way an object using a template factory does.
struct Leaver : Engine::Behaviour, Engine::IInjectable {
    // Static because it is read after the object has been destroyed; each round of the test resets
    // it.
    static inline int rulesSeenAtDestroy = 0;
    Engine::Container* container = nullptr;
    void Inject(Engine::Container& c) override { container = &c; }
    // Adds one if the rules can still be resolved. This works only while the scene's container
    // exists, so the scene has to end first.
    void OnDestroy() override { rulesSeenAtDestroy += container->Resolve<Rules>() != nullptr; }
};

TEST_F(SceneContextTest, TheCurrentSceneEndsBeforeItsContainerWhicheverGoesFirst) {
    for (const bool contextFirst : {true, false}) {
        Leaver::rulesSeenAtDestroy = 0;
        // Each round builds its own engine, apart from the fixture's, so that either it or the
        // context can be destroyed first.
        auto engine = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{dataDir()});
        engine->scenes().AddScene("Game", [](Engine::Scene& s) { s.CreateGameObject("leaver").AddComponent<Leaver>(); });
        auto context = std::make_unique<Engine::SceneContext>(*engine, app);
        context->AddInstaller(0, [](Engine::Container& c) { c.BindSingle<Rules>(); });
        engine->scenes().LoadScene(0);
        engine->Step();
        if (contextFirst) {
            context.reset();
            // Destroying the context empties the scene at once, while the container is still there
            // to serve OnDestroy.
            EXPECT_EQ(engine->scene().objectCount(), 0u);
            engine.reset();
        } else {
            // Here the engine ends the scene while the context still holds the container; the
            // context must then cope with an engine that is already gone.
            engine.reset();
            context.reset();
        }
        // Exactly one means that OnDestroy ran with a working container and that the second
        // destruction did not run it again.
        EXPECT_EQ(Leaver::rulesSeenAtDestroy, 1) << (contextFirst ? "context first" : "engine first");
    }
}

// [SECTION] What a composition root builds on: self-binding objects, the after-injection phase

struct IGameWorld {
    virtual ~IGameWorld() = default;
};
struct ICameraHelper {
    virtual ~ICameraHelper() = default;
};
// The application's screen service: panels register themselves when injected.
struct Screens {
    Engine::WeakRef<Engine::Component> result;
};
struct GameWorld : Engine::Behaviour, Engine::ISelfBinding, IGameWorld, ICameraHelper {
    // Registers this one object under both interfaces, so a request for either yields the same
    // component.
    void BindSelf(Engine::Container& c) override { c.BindSceneObject<IGameWorld, ICameraHelper>(*this); }
};
struct ResultPanel : Engine::Behaviour, Engine::IInjectable {
    // The panel becomes visible to others only from this moment, so what they see during injection
    // depends on their place in the scene.
    void Inject(Engine::Container& c) override { c.Resolve<Screens>()->result = *this; }
};
// Listed before the world and the panel in its scene, as a scene file may have it.
struct FailRule : Engine::Behaviour, Engine::IInjectable {
    std::shared_ptr<IGameWorld> world;
    std::shared_ptr<ICameraHelper> camera;
    std::shared_ptr<Screens> screens;
    Engine::Component* resultAtInject = nullptr;
    Engine::Component* resultAfterInjection = nullptr;
    void Inject(Engine::Container& c) override {
        world = c.Resolve<IGameWorld>();
        camera = c.Resolve<ICameraHelper>();
        screens = c.Resolve<Screens>();
        // Objects are injected in scene order and the panel comes after this one, so the reference
        // is still empty here.
        resultAtInject = screens->result.get();
    }
    // Runs once the other objects have been injected, so it can read what they registered,
    // whatever the order.
    void AfterInjection() override { resultAfterInjection = screens->result.get(); }
};

TEST_F(SceneContextTest, SceneObjectsBindThemselvesAndRulesReadPanelsAfterEveryObjectIsInjected) {
    // Bound in the application container, so the panel and the rule share one Screens object
    // although both are wired by the scene's container.
    app.BindSingle<Screens>();
    const int play = runtime().scenes().AddScene("Play", [](Engine::Scene& s) {
        // The rule comes first on purpose. It can resolve the world only if objects bind
        // themselves before any is injected, and it sees the panel only in the later phase.
        s.CreateGameObject("rules").AddComponent<FailRule>();
        s.CreateGameObject("world").AddComponent<GameWorld>();
        s.CreateGameObject("result").AddComponent<ResultPanel>();
    });
    Engine::SceneContext context(runtime(), app);
    runtime().scenes().LoadScene(play);
    Step();

    auto* rule = scene().FindObjectOfType<FailRule>();
    auto* world = scene().FindObjectOfType<GameWorld>();
    ASSERT_NE(rule, nullptr);
    // The cast gives the address of the interface part of the world, which is what the binding
    // hands out.
    EXPECT_EQ(rule->world.get(), static_cast<IGameWorld*>(world));
    EXPECT_EQ(rule->camera.get(), static_cast<ICameraHelper*>(world));
    EXPECT_EQ(rule->resultAtInject, nullptr) << "the panel comes later in the scene";
    EXPECT_EQ(rule->resultAfterInjection, scene().FindObjectOfType<ResultPanel>());
    EXPECT_FALSE(app.HasBinding<IGameWorld>()) << "the world binds into its scene's container only";

    // Destroys the object while its binding remains. A later request must then end in an error
    // that names the object, not in a pointer to it.
    scene().DestroyImmediate(world->gameObject());
    try {
        context.container()->Resolve<IGameWorld>();
        ADD_FAILURE() << "resolved a destroyed world";
    } catch (const Engine::BuildError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "building " + Engine::TypeName(typeid(IGameWorld)) + ": the scene object 'world' is gone");
    }
}

}  // namespace
