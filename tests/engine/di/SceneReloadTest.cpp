// The start-up of an application on stand-in services: the splash, the game scene loaded and
// reloaded 20 times, then the splash again. Application-wide singles stay the same objects,
// per-scene ones are rebuilt, nothing piles up and nothing points at a scene that is gone.
#include <gtest/gtest.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "engine/di/ISelfBinding.h"
#include "engine/di/ObjectFactory.h"
#include "engine/di/SceneContext.h"
#include "tests/support/EngineFixture.h"

namespace {

// Live instances of each stand-in type.
template <class T>
struct Live {
    // A static member of a class template exists once per T, so Live<Poll> and Live<Ball> count
    // apart.
    static inline int count = 0;
    Live() { ++count; }
    // Copies are counted as well. The implicit copy constructor would skip the increment while
    // ~Live still subtracts, and the count would drift low.
    Live(const Live&) { ++count; }
    ~Live() { --count; }
};

// [SECTION] Application-wide stand-ins

struct AdsSetting {
    int gameId = 7;
};
struct Ads : Live<Ads> {
    explicit Ads(const AdsSetting& setting) : gameId(setting.gameId) {}
    int gameId;
};
struct ScreenService : Live<ScreenService> {
    // Weak, since this service outlives the scene whose panel it names. The last check of the test
    // expects it to read null once that scene is gone.
    Engine::WeakRef<Engine::Component> result;
};
struct IGameWorld {
    virtual ~IGameWorld() = default;
};
// The application object: a component of its own object that survives every load.
struct GameApp : Engine::Behaviour, Engine::IInjectable, Live<GameApp> {
    std::shared_ptr<Ads> ads;
    std::shared_ptr<ScreenService> screens;
    Engine::WeakRef<Engine::Component> gameworld;
    void Inject(Engine::Container& c) override {
        ads = c.Resolve<Ads>();
        screens = c.Resolve<ScreenService>();
    }
};
struct SplashScreen : Engine::Behaviour, Engine::IInjectable {
    std::shared_ptr<GameApp> app;
    void Inject(Engine::Container& c) override { app = c.Resolve<GameApp>(); }
};

// [SECTION] Game-scene stand-ins

struct Rules : Live<Rules> {
    explicit Rules(std::shared_ptr<ScreenService> s) : screens(std::move(s)) {}
    std::shared_ptr<ScreenService> screens;
};
struct Poll : Live<Poll> {
    explicit Poll(std::shared_ptr<Rules> r) : rules(std::move(r)) {}
    std::shared_ptr<Rules> rules;
    // GameWorld calls Create() with no arguments, so the Rules each Poll needs comes from the
    // factory. The test compares it with the Rules that Ball resolves.
    struct Factory : Engine::ObjectFactory<Poll, Rules> {};
};
struct Ball : Engine::Behaviour, Engine::IInjectable, Live<Ball> {
    std::shared_ptr<Rules> rules;
    void Inject(Engine::Container& c) override { rules = c.Resolve<Rules>(); }
};
// Binds itself, tells the application object, builds its polls and ball at its first frame.
struct GameWorld : Engine::Behaviour, Engine::IInjectable, Engine::ISelfBinding, IGameWorld, Live<GameWorld> {
    Engine::WeakRef<Engine::Container> container;
    std::shared_ptr<Poll::Factory> polls;
    std::vector<std::shared_ptr<Poll>> tower;
    // FailRule sits before this object in the scene and resolves IGameWorld in its own Inject, so
    // this binding has to be in place before the first injection runs.
    void BindSelf(Engine::Container& c) override { c.BindSceneObject<IGameWorld>(*this); }
    void Inject(Engine::Container& c) override {
        // Kept for Start, which runs after injection and still needs the container to build the
        // ball.
        container = c;
        polls = c.Resolve<Poll::Factory>();
        // A per-scene object writes itself into an application-wide one. The field is a weak
        // reference, so it neither keeps the old world alive nor points at it after a reload.
        c.Resolve<GameApp>()->gameworld = *this;
    }
    void Start() override {
        for (int i = 0; i < 3; ++i) {
            tower.push_back(polls->Create());
        }
        Engine::ReachContainer(container, "GameWorld").InstantiateComponentOnNewGameObject<Ball>("ball");
    }
};
struct ResultPanel : Engine::Behaviour, Engine::IInjectable {
    void Inject(Engine::Container& c) override { c.Resolve<ScreenService>()->result = *this; }
};
// First in the scene: reads the world and the panel once everything is injected.
struct FailRule : Engine::Behaviour, Engine::IInjectable {
    std::shared_ptr<IGameWorld> world;
    std::shared_ptr<ScreenService> screens;
    Engine::Component* result = nullptr;
    // The panel is not read here: ResultPanel is created last in the scene, and its Inject is what
    // fills screens->result.
    void Inject(Engine::Container& c) override {
        world = c.Resolve<IGameWorld>();
        screens = c.Resolve<ScreenService>();
    }
    void AfterInjection() override { result = screens->result.get(); }
};

// Splits the bindings by lifetime: `app` holds those that last for the whole test, while the
// installer given to `scenes` adds Rules and the poll factory for the game scene. Scene indices
// follow the order of AddScene, so 0 is Splash and 1 is Game.
class SceneReload : public Testing::EngineFixture {
protected:
    Engine::Container app;
    std::unique_ptr<Engine::SceneContext> scenes;

    void SetUp() override {
        app.BindInstance(std::make_shared<AdsSetting>());
        app.BindSingle<Ads, Ads, AdsSetting>();
        app.BindSingle<ScreenService>();
        app.BindSingle<GameApp>([](Engine::Container& c) {
            GameApp& made = c.InstantiateComponentOnNewGameObject<GameApp>("GameApp");
            c.scene().DontDestroyOnLoad(made.gameObject());
            // The aliasing constructor with an empty owner gives a pointer that owns nothing. The
            // component belongs to its game object, and an owning shared_ptr would delete it a
            // second time.
            return std::shared_ptr<GameApp>(std::shared_ptr<GameApp>(), &made);
        });
        runtime().scenes().AddScene("Splash", [](Engine::Scene& s) {
            s.CreateGameObject("splash").AddComponent<SplashScreen>();
        });
        runtime().scenes().AddScene("Game", [](Engine::Scene& s) {
            s.CreateGameObject("rules").AddComponent<FailRule>();
            s.CreateGameObject("world").AddComponent<GameWorld>();
            s.CreateGameObject("result").AddComponent<ResultPanel>();
        });
        scenes = std::make_unique<Engine::SceneContext>(runtime(), app);
        scenes->AddInstaller(1, [](Engine::Container& c) {
            c.BindSingle<Rules, Rules, ScreenService>();
            c.BindSingle<Poll::Factory>();
        });
    }
    // The context was built on runtime() and app, so it goes before the fixture takes the runtime
    // down.
    void TearDown() override {
        scenes.reset();
        EngineFixture::TearDown();
    }
    // The frames after the load let GameWorld::Start run. Without them the polls and the ball
    // would be missing from the census.
    void Load(int index) {
        runtime().scenes().LoadScene(index);
        RunFrames(3);
    }
};

// The defaulted comparison covers every field, so a single EXPECT_EQ catches one leftover object
// or instance of any counted type.
struct Census {
    std::size_t objects;
    int rules, polls, balls, worlds;
    bool operator==(const Census&) const = default;
};

TEST_F(SceneReload, TwentyReloadsKeepTheApplicationAndRebuildTheSceneWithNothingLeftOver) {
    Load(0);
    GameApp* gameApp = scene().FindObjectOfType<GameApp>();
    ASSERT_NE(gameApp, nullptr);
    // Holding this pointer keeps the address from being reused, so equality after a reload proves
    // it is the same object and not a new one in its place.
    const std::shared_ptr<Ads> ads = app.Resolve<Ads>();
    // Reads scene() at each call, so it counts whatever is loaded at that moment.
    const auto census = [&] {
        return Census{scene().objectCount(), Live<Rules>::count, Live<Poll>::count, Live<Ball>::count,
                      Live<GameWorld>::count};
    };

    Load(1);
    Load(1);  // warm: the first reload grows the engine's own lists once
    const Census steady = census();
    EXPECT_EQ(steady, (Census{5, 1, 3, 1, 1})) << "GameApp, rules, world, result, ball";
    // Bytes malloc has handed out and not got back. The figure is taken after the warm reload, so
    // one-time growth is already inside the baseline.
    const std::size_t heapInUse = mallinfo2().uordblks;

    for (int reload = 0; reload < 20; ++reload) {
        // Taken before the load, while it still names the outgoing world. It has to empty by
        // itself when that world is destroyed.
        Engine::WeakRef<Engine::Component> previousWorld = gameApp->gameworld;
        Engine::Container* previousContainer = scenes->container();
        Load(1);
        auto* world = scene().FindObjectOfType<GameWorld>();
        auto* rule = scene().FindObjectOfType<FailRule>();
        ASSERT_NE(world, nullptr);
        EXPECT_FALSE(previousWorld) << "the last world is gone";
        EXPECT_NE(scenes->container(), previousContainer);
        EXPECT_EQ(gameApp->gameworld.get(), world);
        // IGameWorld is one of several bases, so its address can differ from that of the
        // GameWorld. The cast makes both sides pointers to the same base.
        EXPECT_EQ(rule->world.get(), static_cast<IGameWorld*>(world));
        EXPECT_EQ(rule->result, scene().FindObjectOfType<ResultPanel>());
        EXPECT_EQ(world->tower.front()->rules, scene().FindObjectOfType<Ball>()->rules) << "one rules per scene";
        EXPECT_EQ(scene().FindObjectOfType<GameApp>(), gameApp);
        EXPECT_EQ(app.Resolve<Ads>(), ads);
        EXPECT_EQ(census(), steady) << "reload " << reload;
    }
    // The slack is for the whole loop, not for one pass: even 16 bytes kept per reload would add
    // up to 320 and fail.
    EXPECT_LE(mallinfo2().uordblks, heapInUse + 256) << "heap in use after 20 reloads, bytes";

    Load(0);
    EXPECT_EQ(census(), (Census{2, 0, 0, 0, 0})) << "splash and GameApp";
    // With no game scene loaded, both weak references held by application-wide objects must read
    // null instead of keeping the last world or panel.
    EXPECT_EQ(gameApp->gameworld.get(), nullptr);
    EXPECT_EQ(gameApp->screens->result.get(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<SplashScreen>()->app.get(), gameApp);
    EXPECT_EQ(Live<Ads>::count, 1);
    EXPECT_EQ(Live<ScreenService>::count, 1);
}

}  // namespace
