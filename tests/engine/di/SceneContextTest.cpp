#include <gtest/gtest.h>

#include "engine/di/SceneContext.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Rules {
    int level = 0;
};
struct AppService {};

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
    void Awake() override { wiredAtAwake = rules && app; }
};

class SceneContextTest : public Testing::EngineFixture {
protected:
    Engine::Container app;
    void SetUp() override {
        app.BindSingle<AppService>();
        runtime().scenes().AddScene("Splash", [](Engine::Scene& s) {
            s.DontDestroyOnLoad(s.CreateGameObject("app"));
        });
        runtime().scenes().AddScene("Game", [](Engine::Scene& s) { s.CreateGameObject("world").AddComponent<World>(); });
    }
};

TEST_F(SceneContextTest, EachLoadGetsAFreshChildContainerThatWiresTheSceneBeforeAwake) {
    Engine::SceneContext context(runtime(), app);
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
    auto firstRules = world->rules;

    runtime().scenes().LoadScene(1);  // again: new rules, same application service
    Step();
    World* again = scene().FindObjectOfType<World>();
    EXPECT_EQ(again->injections, 1);
    EXPECT_NE(again->rules, firstRules);
    EXPECT_EQ(again->app, app.Resolve<AppService>());
}

}  // namespace
