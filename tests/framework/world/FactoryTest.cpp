#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "framework/resource/details/ResourceService.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/info/BhvInfo.h"
#include "framework/info/InfoTypeOf.h"
#include "framework/info/details/InfoService.h"
#include "framework/world/BhvFactoryByInfo.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "framework/world/BhvPool.h"
#include "framework/world/BhvPoolByPrefab.h"
#include "framework/world/IPrefabPoolNode.h"
#include "framework/world/ManualInjector.h"
#include "framework/world/MultiPrefabPool.h"
#include "framework/world/SinglePrefabFactory.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace WorldTesting {
// Adds no fields of its own; the id, key and prefab that the XML sets come from its bases.
struct PadRecord : Quor::Info::BaseInfoOf<PadRecord, Quor::Info::BhvInfo> {
    using FieldBase = Quor::Info::BhvInfo;
};
}  // namespace WorldTesting

namespace {

using Quor::Info::InfoID;
using Quor::Info::InfoKey;
using Quor::Injection::IPrefabPoolNode;
using WorldTesting::PadRecord;
using Quor::Injection::ManualInjector;
using Quor::Injection::MultiPrefabPool;
using Quor::World::BhvFactoryByPrefab;

// A behaviour that notes whether its injection came before its creation callback.
class Pad : public Quor::World::BaseBehaviour, public Engine::IInjectable {
public:
    void Inject(Engine::Container&) override { injected = true; }
    bool injected = false;
    bool injectedBeforeAwake = false;

protected:
    // Copies the flag as it stands now. Were injection to come after Awake, injected would end up
    // true but injectedBeforeAwake would stay false.
    void Awake() override { injectedBeforeAwake = injected; }
};

class Unrelated : public Quor::World::BaseBehaviour {};

// A pooled item carries the path of its template, which is how Despawn, given only the item, finds
// the pool it belongs to. The counter shows how often the pool reset it for use.
class Spark : public Quor::World::BaseBehaviour, public IPrefabPoolNode {
public:
    const std::string& prefab() const override { return prefab_; }
    void prefab_set(const std::string& value) override { prefab_ = value; }
    void Reinitialize() override { ++reinitialized; }
    int reinitialized = 0;

private:
    std::string prefab_;
};

// Object templates are JSON files; the loader counts its reads. `templates` is a scene of its own,
// never run, for the form that copies an existing object.
class FactoryTest : public Testing::EngineFixture {
protected:
    FactoryTest() : templates(runtime()) {
        auto& registry = Engine::ComponentRegistry::Shared();
        // The JSON files name their components by these strings, so the types are registered
        // before a template is copied.
        registry.Register<Pad>("FactoryTest.Pad");
        registry.Register<Unrelated>("FactoryTest.Unrelated");
        registry.Register<Spark>("FactoryTest.Spark");

        Write("Prefabs/Game/helixpads/a", "a", "FactoryTest.Pad");
        Write("Prefabs/Game/Spark", "Spark", "FactoryTest.Spark");
        auto store = std::make_shared<Engine::AssetStore>(dataDir());
        store->RegisterLoader<Engine::Template>("Template", {".json"}, [this](const std::filesystem::path& file) {
            // If a second create leaves this count unchanged, it was served from the cache and not
            // from the file.
            ++loads;
            return Engine::Template::LoadFile(file);
        });
        resources = std::make_shared<Quor::Resource::Details::ResourceService>(
            store, Quor::Resource::ResourceSetting{"Prefabs/Game/"});
        // Pools are given only the container, so this binding is how they reach the resource
        // service and its load counter.
        container.BindInstance<Quor::Resource::IResourceService>(resources);
    }

    // Writes a template with a single component, for example {"name": "a", "components": [{"type":
    // "FactoryTest.Pad"}]}. The arguments go in unescaped, so they must not contain quotes or
    // backslashes.
    void Write(const std::string& path, const std::string& name, const std::string& component) {
        const auto file = dataDir() / (path + ".json");
        // An ofstream does not create missing folders, and without them the write would fail
        // silently.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": ")" << name << R"(", "components": [{"type": ")" << component << R"("}]})";
    }

    Engine::Scene templates;
    int loads = 0;
    std::shared_ptr<Quor::Resource::Details::ResourceService> resources;
    Engine::Container container;
    Testing::LogRecorder log;
};

TEST_F(FactoryTest, CreateByNameLoadsUnderTheBehaviourFolderOnceAndInjectsBeforeAwake) {
    BhvFactoryByPrefab factory(container, resources);
    // The name is resolved under the configured folder, so "helixpads/a" loads
    // "Prefabs/Game/helixpads/a".
    Pad* first = factory.Create<Pad>("helixpads/a");
    Pad* second = factory.Create<Pad>("helixpads/a");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(loads, 1) << "the second copy comes from the cached template";
    EXPECT_EQ(&first->scene(), &scene());
    EXPECT_TRUE(first->injected);
    EXPECT_TRUE(first->injectedBeforeAwake);
    EXPECT_TRUE(first->uid().IsEmpty()) << "registering is the entity's business";

    auto cached = resources->Load<Engine::Template>("Prefabs/Game/helixpads/a");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(cached->root().name, "a");
    EXPECT_EQ(first->gameObject().name(), "a");
    EXPECT_EQ(factory.Create<Unrelated>("helixpads/a"), nullptr) << "a copy without the type gives none";
}

TEST_F(FactoryTest, AMissingTemplateIsLoggedAndCreatesNothing) {
    BhvFactoryByPrefab factory(container, resources);
    // The object count is taken first so that the test can show a failed create leaves no
    // half-made object in the scene.
    const std::size_t before = scene().objectCount();
    EXPECT_THROW(factory.Create<Pad>("helixpads/none"), std::invalid_argument);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Resource<Template> load Failed : Prefabs/Game/helixpads/none"));
    EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(FactoryTest, CreateByRecordPrefixesTheRecordsTemplateName) {
    std::filesystem::create_directories(dataDir() / "Info");
    // Record 4 names a template that exists, record 5 one that has no file. With the unknown id 9
    // this gives two different ways to fail.
    std::ofstream(dataDir() / "Info/PadRecord.xml")
        << "<r><p><id>4</id><key>four</key><prefab>a</prefab></p><p><id>5</id><prefab>none</prefab></p></r>";
    auto infos = std::make_shared<Quor::Info::Details::InfoService>(resources);
    infos->LoadInfo<PadRecord>();
    Quor::World::BhvFactoryByInfo factory(container, resources, infos);

    // The prefix and the record's prefab are joined: "helixpads/" and "a" give "helixpads/a", the
    // template the fixture wrote.
    auto [pad, info] = factory.Create<PadRecord, Pad>("helixpads/", InfoID(4));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(info->prefab, "a");
    EXPECT_TRUE(pad->injected);
    auto [byKey, keyed] = factory.Create<PadRecord, Pad>("helixpads/", InfoKey("four"));
    EXPECT_NE(byKey, nullptr);
    EXPECT_EQ(keyed, info);
    // The lookups by id and by key end at the same template, so the file is read once.
    EXPECT_EQ(loads, 1);

    const std::size_t before = scene().objectCount();
    EXPECT_THROW((factory.Create<PadRecord, Pad>("helixpads/", InfoID(9))), std::invalid_argument);
    EXPECT_GE(log.Count(Engine::LogType::Warning), 1u) << "the record service's miss warning";
    EXPECT_THROW((factory.Create<PadRecord, Pad>("helixpads/", InfoID(5))), std::invalid_argument);
    EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(FactoryTest, CreateFromATemplateComponentAtAPosition) {
    BhvFactoryByPrefab factory(container, resources);
    Pad& original = templates.CreateGameObject("original").AddComponent<Pad>();
    original.transform().position_set({1, 2, 3});
    // The original is turned so that the copies can show whether rotation is carried over.
    original.transform().rotation_set(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));

    Pad* same = factory.Create<Pad>(original);
    EXPECT_EQ(same->position(), glm::vec3(1, 2, 3));
    // With a position given, the copy takes that place and the identity rotation, not the
    // original's turn of one radian. glm::quat takes w first, so (1, 0, 0, 0) is the identity.
    Pad* placed = factory.Create<Pad>(original, glm::vec3(7, 8, 9));
    EXPECT_EQ(placed->position(), glm::vec3(7, 8, 9));
    EXPECT_EQ(placed->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(placed->injected);
}

TEST_F(FactoryTest, BhvPoolFilledByTheFactory) {
    BhvFactoryByPrefab factory(container, resources);
    // The lambda holds the factory by reference, so the factory is declared before the pool and
    // outlives it.
    Quor::World::BhvPool<Pad> pool([&] { return factory.Create<Pad>("helixpads/a"); });
    pool.Preserve(2);
    Pad* pad = pool.Get();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->gameObject().activeSelf());
    EXPECT_TRUE(pad->injected);
}

TEST_F(FactoryTest, BhvPoolByPrefabHandsOutAHiddenItemOfTheSameTemplateAgain) {
    auto factory = std::make_shared<BhvFactoryByPrefab>(container, resources);
    Quor::World::BhvPoolByPrefab<Pad> pads(factory);
    auto a = resources->LoadBehaviour<Engine::Template>("helixpads/a");
    auto spark = resources->LoadBehaviour<Engine::Template>("Spark");
    Pad* first = pads.Get(*a);
    Pad* second = pads.Get(*a);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "a shown item is not handed out twice";
    EXPECT_TRUE(first->injected);
    first->gameObject().SetActive(false);  // done
    EXPECT_EQ(pads.Get(*a), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    try {
        pads.Get(*spark);
        ADD_FAILURE() << "a template without the type was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Spark.json has no Pad"), std::string::npos) << error.what();
    }
}

// The first Spawn makes the default five items. Five more calls bring the demand to six; the sixth
// finds the node empty and doubles it from 5 to 10, with 6 active.
TEST_F(FactoryTest, MultiPrefabPoolMakesFiveAtOnceAndDoublesWhenEmpty) {
    MultiPrefabPool<Spark> pool(container);
    EXPECT_EQ(pool.defaultCount(), 5);
    Spark* first = pool.Spawn("Prefabs/Game/Spark");
    ASSERT_NE(first, nullptr);
    auto& node = *pool.pools().at("Prefabs/Game/Spark");
    EXPECT_EQ(node.numTotal(), 5);
    EXPECT_EQ(first->prefab(), "Prefabs/Game/Spark");
    // Reinitialize runs when an item is handed out, not when it is made, so one Spawn counts one.
    EXPECT_EQ(first->reinitialized, 1);
    EXPECT_TRUE(first->gameObject().activeSelf());

    for (int i = 0; i < 5; ++i) {
        pool.Spawn("Prefabs/Game/Spark");
    }
    EXPECT_EQ(node.numTotal(), 10);
    EXPECT_EQ(node.numActive(), 6);
    EXPECT_EQ(loads, 1);

    pool.Despawn(first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(node.numActive(), 5);

    Spark& stranger = scene().CreateGameObject("stranger").AddComponent<Spark>();
    // The stranger names the right pool but was never lent by it. Despawn must therefore check the
    // item itself as well as the path.
    stranger.prefab_set("Prefabs/Game/Spark");
    EXPECT_THROW(pool.Despawn(&stranger), std::logic_error) << "not handed out by that pool";
    EXPECT_EQ(node.numTotal(), 10);
}

TEST_F(FactoryTest, MultiPrefabPoolPlacesItemsUnderTheNamedObject) {
    Engine::GameObject& holder = scene().CreateGameObject("Effects");
    MultiPrefabPool<Spark> pool(container, "Effects", 2);
    Spark* spark = pool.Spawn("Prefabs/Game/Spark");
    EXPECT_EQ(spark->transform().parent(), &holder.transform());
    EXPECT_EQ(pool.pools().at("Prefabs/Game/Spark")->numTotal(), 2);

    // The missing parent is noticed before the pool is stored, so the failed call leaves no entry
    // behind.
    EXPECT_THROW(pool.Register("Prefabs/Game/Other", 3, "Nowhere"), std::invalid_argument);
    EXPECT_EQ(pool.pools().count("Prefabs/Game/Other"), 0u);

    pool.Register("Prefabs/Game/Spark", 9, "Nowhere");  // exists: nothing, not even the lookup
    EXPECT_EQ(pool.pools().at("Prefabs/Game/Spark")->numTotal(), 2);
}

TEST_F(FactoryTest, ManualInjectorInjectsThroughTheRememberedContainer) {
    // Creating the injector through a container is what sets the container that the static methods
    // use.
    auto injector = container.Instantiate<ManualInjector>();
    EXPECT_EQ(ManualInjector::container(), &container);

    // This Pad has no game object; Inject needs only the injectable itself.
    Pad plainlyMade;
    ManualInjector::Inject(plainlyMade);
    EXPECT_TRUE(plainlyMade.injected);

    Engine::GameObject& byHand = scene().CreateGameObject("byHand");
    Pad& a = byHand.AddComponent<Pad>();
    Engine::GameObject& child = scene().CreateGameObject("child", &byHand.transform());
    Pad& b = child.AddComponent<Pad>();
    // Injection goes down the hierarchy, so the Pad on the child is reached through its parent.
    ManualInjector::InjectSceneObject(byHand);
    EXPECT_TRUE(a.injected);
    EXPECT_TRUE(b.injected);
}

TEST_F(FactoryTest, FactoriesAndTheInjectorRefuseOnceTheirContainerIsGone) {
    // A separate container that the test can destroy while the fixture's own container and the
    // resources stay alive.
    auto sceneContainer = std::make_unique<Engine::Container>(container);
    BhvFactoryByPrefab factory(*sceneContainer, resources);
    Quor::Injection::SinglePrefabFactory<Spark> sparks("Prefabs/Game/Spark", nullptr, *sceneContainer);
    auto injector = sceneContainer->Instantiate<ManualInjector>();
    // The factory works up to this point, so the later refusals come from the end of the container
    // alone.
    ASSERT_NE(factory.Create<Pad>("helixpads/a"), nullptr);
    sceneContainer.reset();

    const std::size_t before = scene().objectCount();
    EXPECT_THROW(factory.Create<Pad>("helixpads/a"), std::logic_error);
    EXPECT_THROW(sparks.Create(), std::logic_error);
    EXPECT_EQ(ManualInjector::container(), nullptr);
    Pad plainlyMade;
    EXPECT_THROW(ManualInjector::Inject(plainlyMade), std::logic_error);
    EXPECT_EQ(scene().objectCount(), before);
}

}  // namespace
