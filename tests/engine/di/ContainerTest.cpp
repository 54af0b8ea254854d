/*
 * Exercises the dependency container from plain bindings up to scene objects. Bindings register
 * how a type is obtained, Resolve runs them on request, and a child container falls back to its
 * parent for what it does not bind itself. The failure tests compare whole error messages, since
 * these carry the chain of requests that led to the fault. The later tests use an engine fixture
 * to check that copied prefabs, added components and pooled items are wired by the container, and
 * that injection comes before Awake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/EngineConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/ObjectFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

template <class T>
std::string N() {
    // Expected messages are put together from this name at run time, so they don't depend on how a
    // platform spells a type.
    return Engine::TypeName(typeid(T));
}


struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct IFarewell {
    virtual ~IFarewell() = default;
};
// With two bases, the address of the IFarewell part can differ from that of the whole object,
// which the alias test below relies on.
struct Greeter : IGreeter, IFarewell {
    explicit Greeter(std::string w) : word(std::move(w)) {}
    std::string Greet() const override { return word; }
    std::string word;
};

TEST(Container, SingleIsBuiltOnceOnFirstRequestAndShared) {
    Engine::Container container;
    int built = 0;
    // The factory counts its runs, which shows both that binding alone builds nothing and that the
    // second request reuses the first result.
    container.BindSingle<IGreeter>([&](Engine::Container&) {
        ++built;
        return std::make_shared<Greeter>("hi");
    });
    EXPECT_EQ(built, 0);
    auto first = container.Resolve<IGreeter>();
    auto second = container.Resolve<IGreeter>();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Greet(), "hi");
}

TEST(Container, InstanceFactoryAndAliasBindings) {
    Engine::Container container;
    auto given = std::make_shared<Greeter>("given");
    container.BindInstance<Greeter>(given);
    // An alias builds nothing of its own: both interfaces lead to the one Greeter bound above.
    container.BindAlias<IGreeter, Greeter>();
    container.BindAlias<IFarewell, Greeter>();
    container.BindFactory<std::string>([](Engine::Container& c) {
        return std::make_shared<std::string>(c.Resolve<IGreeter>()->Greet() + "!");
    });

    EXPECT_EQ(container.Resolve<Greeter>(), given);
    EXPECT_EQ(container.Resolve<IGreeter>().get(), static_cast<IGreeter*>(given.get()));
    // The expected pointer goes through static_cast because converting to a second base may shift
    // the address; an alias that skipped this shift would fail here.
    EXPECT_EQ(container.Resolve<IFarewell>().get(), static_cast<IFarewell*>(given.get()));
    auto a = container.Resolve<std::string>();
    auto b = container.Resolve<std::string>();
    // A factory binding runs again for each request, so the two strings are equal in text but are
    // separate objects.
    EXPECT_NE(a, b);
    EXPECT_EQ(*a, "given!");
}

TEST(Container, DefaultBuiltSinglesAreInjected) {
    struct Service : Engine::IInjectable {
        std::shared_ptr<IGreeter> greeter;
        void Inject(Engine::Container& c) override { greeter = c.Resolve<IGreeter>(); }
    };
    Engine::Container container;
    container.BindSingle<IGreeter>([](Engine::Container&) { return std::make_shared<Greeter>("x"); });
    // No factory is given, so the container default-constructs the Service and then calls Inject
    // on it because it is an IInjectable.
    container.BindSingle<Service>();
    container.BindSingle<std::string>();  // plain types are built without injection
    EXPECT_EQ(container.Resolve<Service>()->greeter, container.Resolve<IGreeter>());
    EXPECT_EQ(*container.Resolve<std::string>(), "");
}

TEST(Container, ChildSeesItsParentAndItsOwnBindingsWin) {
    Engine::Container app;
    app.BindSingle<IGreeter>([](Engine::Container&) { return std::make_shared<Greeter>("app"); });
    app.BindSingle<int>([](Engine::Container&) { return std::make_shared<int>(1); });
    Engine::Container scene(app);
    scene.BindSingle<int>([](Engine::Container&) { return std::make_shared<int>(2); });

    // The child has no greeter binding, so the request goes to the parent and both containers
    // return the same shared object.
    EXPECT_EQ(scene.Resolve<IGreeter>(), app.Resolve<IGreeter>());
    // Both containers bind int: the child's own binding gives 2, while the parent still gives 1
    // and doesn't see its child's bindings.
    EXPECT_EQ(*scene.Resolve<int>(), 2);
    EXPECT_EQ(*app.Resolve<int>(), 1);
    EXPECT_TRUE(scene.HasBinding<IGreeter>());
    EXPECT_FALSE(app.HasBinding<double>());
}

TEST(Container, FailuresNameTheTypeAndAreNotCached) {
    Engine::Container container;
    try {
        container.Resolve<IGreeter>();
        FAIL() << "resolved an unbound type";
    } catch (const Engine::ResolveError& error) {
        EXPECT_NE(std::string(error.what()).find("IGreeter"), std::string::npos) << error.what();
    }
    // TryResolve reports a missing binding as null where Resolve throws.
    EXPECT_EQ(container.TryResolve<IGreeter>(), nullptr);

    int attempts = 0;
    container.BindSingle<int>([&](Engine::Container&) -> std::shared_ptr<int> {
        // The first run throws and the second returns 5. Had the failure been stored as the
        // single's result, the second Resolve could not succeed.
        if (++attempts == 1) throw std::runtime_error("not yet");
        return std::make_shared<int>(5);
    });
    EXPECT_THROW(container.Resolve<int>(), std::runtime_error);
    EXPECT_EQ(*container.Resolve<int>(), 5);
    // Binding the same type again in one container is refused instead of replacing the first
    // binding.
    EXPECT_THROW(container.BindSingle<int>([](Engine::Container&) { return std::make_shared<int>(0); }),
                 std::logic_error);

    // The factory asks for the type it is building. The container has to notice this and throw, or
    // the calls would nest until the stack ran out.
    container.BindSingle<double>([](Engine::Container& c) { return std::make_shared<double>(*c.Resolve<double>()); });
    EXPECT_THROW(container.Resolve<double>(), std::logic_error);
}

// [SECTION] Constructor injection and factory objects

struct ILogger {
    virtual ~ILogger() = default;
};
struct Logger : ILogger {};
struct Setting {
    std::string gameId = "ring-1";
};
struct IService {
    virtual ~IService() = default;
};
// Takes its collaborators by shared pointer, by reference and the container itself.
struct Service : IService, Engine::IInjectable {
    // The setting is taken by reference and only its id is copied, while the container is kept as
    // a plain pointer that the service does not own.
    Service(std::shared_ptr<ILogger> l, const Setting& s, Engine::Container& c) : logger(std::move(l)), gameId(s.gameId), container(&c) {}
    void Inject(Engine::Container&) override { ++injected; }
    std::shared_ptr<ILogger> logger;
    std::string gameId;
    Engine::Container* container;
    int injected = 0;
};
// Made per request with a runtime argument and a resolved one.
struct Poll : Engine::IInjectable {
    Poll(int level, std::shared_ptr<IService> s) : level(level), service(std::move(s)) {}
    void Inject(Engine::Container&) override { injected = true; }
    int level;
    std::shared_ptr<IService> service;
    bool injected = false;
    // The template arguments name the product and the dependency to resolve. The constructor's
    // remaining leading parameter, the level, is what the caller passes to Create.
    struct Factory : Engine::ObjectFactory<Poll, IService> {};
};

TEST(Container, ConstructorsReceiveTheirDependenciesByType) {
    Engine::Container app;
    app.BindSingle<ILogger, Logger>();
    app.BindInstance(std::make_shared<Setting>());
    // The first type is the one requested, the second the one built, and the rest are the
    // constructor's arguments in order. Engine::Container stands for the building container
    // itself.
    app.BindSingle<IService, Service, ILogger, Setting, Engine::Container>();
    Engine::Container scene(app);
    // The child binds the concrete Service per request, next to the parent's single IService, so
    // the two ways of building can be compared.
    scene.BindFactory<Service, Service, ILogger, Setting, Engine::Container>();

    auto service = std::static_pointer_cast<Service>(scene.Resolve<IService>());
    EXPECT_EQ(service, app.Resolve<IService>());
    EXPECT_EQ(service->logger, app.Resolve<ILogger>());
    EXPECT_EQ(service->gameId, "ring-1");
    EXPECT_EQ(service->container, &app) << "a single is built by the container that binds it";
    // The service was requested several times but injected once, since a single is wired when it
    // is built and not when it is handed out.
    EXPECT_EQ(service->injected, 1);
    auto perRequest = scene.Resolve<Service>();
    EXPECT_NE(perRequest, scene.Resolve<Service>());
    // This Service comes from the child's own binding, so it is given the child container, unlike
    // the single above.
    EXPECT_EQ(perRequest->container, &scene);
}

TEST(Container, AFactoryObjectMakesInjectedObjectsUntilItsContainerIsGone) {
    Engine::Container app;
    app.BindSingle<ILogger, Logger>();
    app.BindInstance(std::make_shared<Setting>());
    app.BindSingle<IService, Service, ILogger, Setting, Engine::Container>();
    // Held by unique_ptr so that the container can be destroyed while the factory object it made
    // is still alive.
    auto scene = std::make_unique<Engine::Container>(app);
    scene->BindSingle<Poll::Factory>();
    auto factory = scene->Resolve<Poll::Factory>();

    auto first = factory->Create(3);
    auto second = factory->Create(4);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->level, 3);
    EXPECT_EQ(second->level, 4);
    // Only the level comes from the caller. The service is resolved through the scene container,
    // which finds it in its parent.
    EXPECT_EQ(first->service, app.Resolve<IService>());
    EXPECT_TRUE(first->injected);

    scene.reset();
    // The shared pointer keeps the factory alive after its container has gone. Create must detect
    // that and throw, because it has nothing left to resolve the service from.
    EXPECT_THROW(factory->Create(5), std::logic_error);
    EXPECT_THROW(Poll::Factory().Create(1), std::logic_error) << "never injected";
}

// A tree of per-request nodes: each asks for a child until the depth it was told.
struct Node {
    std::shared_ptr<Node> child;
};

TEST(Container, APerRequestBindingMayRecurseToAFiniteDepthButNotForever) {
    Engine::Container container;
    int depth = 0;
    int limit = 3;
    container.BindFactory<Node>([&](Engine::Container& c) {
        auto node = std::make_shared<Node>();
        // `depth` counts the nested calls now running. With a limit of 3, calls one to three ask
        // for a child and the fourth does not, which gives four levels; the decrement on the way
        // out brings the count back to zero.
        if (++depth <= limit) {
            node->child = c.Resolve<Node>();
        }
        --depth;
        return node;
    });
    int levels = 0;
    for (auto node = container.Resolve<Node>(); node; node = node->child) {
        ++levels;
    }
    EXPECT_EQ(levels, 4);

    // 1 << 20 is 1048576 levels, so it is the container's own limit that ends the recursion.
    limit = 1 << 20;  // never ends on its own
    try {
        container.Resolve<Node>();
        ADD_FAILURE() << "recursed without end";
    } catch (const Engine::CycleError& error) {
        const std::string start = "binding chain longer than " + std::to_string(Engine::Config::kMaxResolveDepth) +
                                  " requests: " + N<Node>() + " → " + N<Node>() + " → ";
        // Only the beginning is compared, because the message goes on with the rest of a long
        // chain.
        EXPECT_EQ(std::string(error.what()).substr(0, start.size()), start);
    }
}

// [SECTION] Lifetimes

template <int N>
struct Numbered {
    static inline std::vector<int>* died = nullptr;
    ~Numbered() { died->push_back(N); }
};

TEST(Container, SinglesDieInReverseOrderOfConstruction) {
    // Declared outside the block below so that it outlives the container, whose destruction fills
    // it.
    std::vector<int> died;
    auto bind = [&](Engine::Container& c, auto number) {
        using T = Numbered<decltype(number)::value>;
        T::died = &died;
        c.BindSingle<T>();
    };
    {
        Engine::Container container;
        bind(container, std::integral_constant<int, 1>{});
        bind(container, std::integral_constant<int, 2>{});
        bind(container, std::integral_constant<int, 3>{});
        bind(container, std::integral_constant<int, 4>{});
        bind(container, std::integral_constant<int, 5>{});
        bind(container, std::integral_constant<int, 6>{});
        // 5 is built while 6 is: it is finished first, so it goes after 6.
        container.BindSingle<Numbered<7>>([](Engine::Container& c) {
            // This request finishes 5 before the object for 7 exists, even though 7 was asked for
            // first.
            c.Resolve<Numbered<5>>();
            return std::make_shared<Numbered<7>>();
        });
        Numbered<7>::died = &died;
        container.Resolve<Numbered<1>>();
        container.Resolve<Numbered<2>>();
        container.Resolve<Numbered<3>>();
        container.Resolve<Numbered<4>>();
        container.Resolve<Numbered<7>>();
        container.Resolve<Numbered<6>>();
    }
    // The objects are completed in the order 1, 2, 3, 4, 5, 7, 6, and destruction is the exact
    // reverse. An object therefore dies before those it requested while being built.
    EXPECT_EQ(died, (std::vector<int>{6, 7, 5, 4, 3, 2, 1}));
}

// [SECTION] Errors name the chain being built

struct AppConfig {};
struct AdsSetting {};
struct IAds {};
struct IInfo {};
struct App {};
struct CycleA {};
struct CycleB {};
struct CycleC {};

TEST(Container, ErrorsCarryTheChainBeingBuiltAndCyclesShowTheWholeCycle) {
    Engine::Container app;
    app.BindSingle<AdsSetting>([](Engine::Container& c) {
        c.Resolve<AppConfig>();
        return std::make_shared<AdsSetting>();
    });
    app.BindSingle<IAds>([](Engine::Container& c) {
        c.Resolve<AdsSetting>();
        return std::make_shared<IAds>();
    });
    // The return type is written out because a body that only throws would otherwise be deduced as
    // returning void.
    app.BindSingle<IInfo>([](Engine::Container&) -> std::shared_ptr<IInfo> {
        throw std::invalid_argument("Info/HelixLevelInfo: no such text resource");
    });
    app.BindSingle<App>([](Engine::Container& c) {
        c.Resolve<IInfo>();
        return std::make_shared<App>();
    });
    // The comma operator makes the request first, drops its result and then returns the new
    // object. The request alone is what closes the cycle.
    app.BindSingle<CycleA>([](Engine::Container& c) { return c.Resolve<CycleB>(), std::make_shared<CycleA>(); });
    app.BindSingle<CycleB>([](Engine::Container& c) { return c.Resolve<CycleC>(), std::make_shared<CycleB>(); });
    Engine::Container scene(app);
    app.BindSingle<CycleC>([](Engine::Container& c) { return c.Resolve<CycleA>(), std::make_shared<CycleC>(); });

    try {
        // The request passes through two factories before it meets the unbound AppConfig, and the
        // message lists all three types from the outermost inward.
        app.Resolve<IAds>();
        ADD_FAILURE() << "built without AppConfig";
    } catch (const Engine::ResolveError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "building " + N<IAds>() + " → " + N<AdsSetting>() + " → " + N<AppConfig>() + ": nothing is bound");
    }
    try {
        // Asked through the child although App is bound in the parent: the chain starts at App
        // either way, with no extra entry for the child.
        scene.Resolve<App>();
        ADD_FAILURE() << "built with a failing factory";
    } catch (const Engine::BuildError& error) {
        EXPECT_EQ(std::string(error.what()), "building " + N<App>() + " → " + N<IInfo>() +
                                                 ": Info/HelixLevelInfo: no such text resource");
        // The factory's own exception travels nested inside the BuildError, so callers can still
        // reach its type as well as its text.
        EXPECT_THROW(std::rethrow_if_nested(error), std::invalid_argument);
    }
    try {
        // The request enters the cycle at CycleB, so the message starts and ends with CycleB.
        app.Resolve<CycleB>();
        ADD_FAILURE() << "built a cycle";
    } catch (const Engine::CycleError& error) {
        EXPECT_EQ(std::string(error.what()), "circular dependency: " + N<CycleB>() + " → " + N<CycleC>() + " → " +
                                                 N<CycleA>() + " → " + N<CycleB>());
    }
    // Nothing half-built stays behind: with the missing piece bound, the same request works.
    app.BindInstance(std::make_shared<AppConfig>());
    EXPECT_NE(app.Resolve<IAds>(), nullptr);
}

// [SECTION] Scene objects

struct Wired : Engine::Behaviour, Engine::IInjectable {
    std::shared_ptr<IGreeter> greeter;
    std::string seenInAwake;
    Wired() = default;
    // Deliberately leaves out the greeter and the recorded text: a copy starts unwired, so a
    // greeter found in it must come from its own injection and not from the prefab.
    Wired(const Wired& other) : Behaviour(other) {}
    void Inject(Engine::Container& c) override { greeter = c.Resolve<IGreeter>(); }
    // Records what was wired at this moment, which lets the tests tell injection before Awake from
    // injection after it.
    void Awake() override { seenInAwake = greeter ? greeter->Greet() : "nothing"; }
};

class Injection : public Testing::EngineFixture {
protected:
    Engine::Container container;
    void SetUp() override {
        Engine::ComponentRegistry::Shared().Register<Wired>("Wired");
        container.BindSingle<IGreeter>([](Engine::Container&) { return std::make_shared<Greeter>("wired"); });
    }
    Engine::GameObject& Template() {
        Engine::GameObject& prefab = scene().CreateGameObject("prefab");
        // Deactivated before any component is added, so neither the root nor the child below it is
        // active while being set up.
        prefab.SetActive(false);
        prefab.AddComponent<Wired>();
        scene().CreateGameObject("child", &prefab.transform()).AddComponent<Wired>();
        return prefab;
    }
};

TEST_F(Injection, EveryComponentOfACopyIsInjectedBeforeItsCreationCallback) {
    Engine::GameObject& prefab = Template();
    // With an active prefab the copy is active as well, so its Awake calls have to be held back
    // until the whole copy, child included, has been injected.
    prefab.SetActive(true);
    Wired* root = container.InstantiatePrefabForComponent<Wired>(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->seenInAwake, "wired");
    EXPECT_EQ(root->transform().GetChild(0).gameObject().GetComponent<Wired>()->seenInAwake, "wired");
    EXPECT_EQ(root->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(Injection, NewComponentsAndExistingObjectsAreInjected) {
    Engine::GameObject& object = scene().CreateGameObject("o");
    Wired& added = container.InstantiateComponent<Wired>(object);
    EXPECT_EQ(added.seenInAwake, "wired");

    Wired& onNew = container.InstantiateComponentOnNewGameObject<Wired>("fresh");
    EXPECT_EQ(onNew.name(), "fresh");
    EXPECT_EQ(onNew.seenInAwake, "wired");

    // Added without the container, so Awake runs with no greeter. InjectGameObject can then fill
    // in the field, but Awake has already happened.
    Wired& plain = scene().CreateGameObject("plain").AddComponent<Wired>();
    EXPECT_EQ(plain.seenInAwake, "nothing");
    container.InjectGameObject(plain.gameObject());
    EXPECT_NE(plain.greeter, nullptr);
}

TEST_F(Injection, ACopyThatCannotBeWiredIsRemovedAndTheErrorNamesTheObject) {
    Engine::GameObject& prefab = Template();
    // This container has no greeter binding, so wiring the copy fails after the copy has been
    // made.
    Engine::Container empty;
    const std::size_t before = scene().objectCount();
    try {
        empty.InstantiatePrefab(prefab);
        ADD_FAILURE() << "wired without a greeter";
    } catch (const Engine::ResolveError& error) {
        // The chain starts with the object's name and component type, because no Resolve call
        // began it.
        EXPECT_EQ(std::string(error.what()),
                  "building 'prefab' (" + N<Wired>() + ") → " + N<IGreeter>() + ": nothing is bound");
    }
    // The count is back where it was, so neither the copied root nor its child stays in the scene.
    EXPECT_EQ(scene().objectCount(), before);
}

// Counts its injections.
struct Counted : Engine::Behaviour, Engine::IInjectable {
    int injections = 0;
    int afterInjections = 0;
    Counted() = default;
    // The counts are not copied, so a copy starts at zero and its numbers show only its own
    // injections.
    Counted(const Counted& other) : Behaviour(other) {}
    void Inject(Engine::Container&) override { ++injections; }
    void AfterInjection() override { ++afterInjections; }
};
struct Added final : Counted {};
// While injected, has the container copy `prefab` under `spawnUnder` and add a component to its
// own object.
struct Spawner : Counted {
    Engine::GameObject* prefab = nullptr;
    Engine::Transform* spawnUnder = nullptr;
    void Inject(Engine::Container& c) override {
        // The base call counts this injection; without it the spawner itself would show zero.
        Counted::Inject(c);
        c.InstantiatePrefab(*prefab, spawnUnder);
        c.InstantiateComponent<Added>(gameObject());
    }
};

TEST_F(Injection, ObjectsMadeWhileASceneIsInjectedAreInjectedOnce) {
    Engine::ComponentRegistry::Shared().Register<Counted>("Counted");
    Engine::GameObject& prefab = scene().CreateGameObject("spawned");
    prefab.SetActive(false);
    Counted& original = prefab.AddComponent<Counted>();
    Engine::GameObject& first = scene().CreateGameObject("first");
    Spawner& spawner = first.AddComponent<Spawner>();
    Engine::GameObject& later = scene().CreateGameObject("later");
    later.AddComponent<Counted>();
    spawner.prefab = &prefab;
    // The copy lands under an object that is in the same injection list but has not been reached
    // yet. A plain walk over the list would meet the copy again there and inject it twice.
    spawner.spawnUnder = &later.transform();

    container.InjectGameObjects({&first, &later});
    std::vector<Counted*> all = scene().FindObjectsOfType<Counted>(true);
    // The prefab's own component is taken out first: it was only copied from, never handed to the
    // container, so its counts stay at zero.
    all.erase(std::remove(all.begin(), all.end(), &original), all.end());
    ASSERT_EQ(all.size(), 4u) << "the spawner, the component added to it, later and the copy under it";
    for (Counted* counted : all) {
        EXPECT_EQ(counted->injections, 1) << counted->name();
        EXPECT_EQ(counted->afterInjections, 1) << counted->name();
    }
}

TEST_F(Injection, MemoryPoolDoublesWhenEmptyAndReusesReturnedItems) {
    Engine::GameObject& prefab = Template();
    // The pool starts with four items, and the callback makes each further item through the
    // container, so pooled copies are wired too.
    Engine::MemoryPool<Wired> pool({4, Engine::MemoryPoolSettings::Expand::Double},
                                   [&] { return container.InstantiatePrefabForComponent<Wired>(prefab); });
    EXPECT_EQ(pool.numInactive(), 4);
    std::vector<Wired*> out;
    for (int i = 0; i < 5; ++i) {
        out.push_back(&pool.Spawn());
        EXPECT_TRUE(out.back()->gameObject().activeSelf());
    }
    // The fifth Spawn finds the pool empty and doubles it from 4 to 8; with five items out, 3 are
    // left.
    EXPECT_EQ(pool.numTotal(), 8);
    EXPECT_EQ(pool.numInactive(), 3);

    pool.Despawn(*out[2]);
    EXPECT_FALSE(out[2]->gameObject().activeSelf());
    // The item returned last is handed out next, in preference to the three others that are
    // waiting.
    EXPECT_EQ(&pool.Spawn(), out[2]);
    // The prefab's component was not made by this pool, so the pool refuses to take it in.
    EXPECT_THROW(pool.Despawn(*scene().Find("prefab", true)->GetComponent<Wired>()), std::logic_error);

    pool.Clear();
    // Five items are still out at this point, and Clear drops these from the total as well.
    EXPECT_EQ(pool.numTotal(), 0);
}

}  // namespace
