/*
 * Exercises the life of scene objects: delayed and immediate destruction, weak references,
 * activity passed down the tree, lookup and copying. Recorders made by the fixture write their
 * callbacks into one journal, and tests compare it after a Step or directly after a call that acts
 * at once. Destroy marks a tree and the end of the frame removes it, while DestroyImmediate does
 * the same work before it returns.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Testing::Journal;
using Testing::Recorder;

class SceneObjects : public Testing::EngineFixture {
protected:
    Journal journal;
    void SetUp() override { runtime().time().fixedDeltaTime_set(1000.0f); }  // no physics steps here
    // Awake and OnEnable run in here, so tests that compare the whole journal clear it after their
    // setup.
    Recorder& Make(const std::string& name, Engine::Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).AddComponent<Recorder>(journal);
    }
};

// [SECTION] Destruction

TEST_F(SceneObjects, DestroyWaitsForTheEndOfTheFrame) {
    struct Killer : Engine::Behaviour {
        Engine::GameObject* victim = nullptr;
        // Starts as true, so it turns false only if the lookup ran and found nothing.
        bool foundAfterDestroy = true;
        void Update() override {
            if (victim != nullptr) {
                scene().Destroy(*victim);
                foundAfterDestroy = scene().Find("victim") != nullptr;
                victim = nullptr;
            }
        }
    };
    // Created before the victim, so its Update runs first. The victim's own Update in that frame
    // then shows that a marked object is still called.
    Killer& killer = scene().CreateGameObject("killer").AddComponent<Killer>();
    Recorder& victim = Make("victim");
    Engine::WeakRef<Recorder> weak(victim);
    // Gets Start out of the way, so the journal of the next frame holds just the regular
    // callbacks.
    Step();
    journal.clear();

    killer.victim = &victim.gameObject();
    Step();

    // The victim still finishes its frame, then goes; lookups stop seeing it at once.
    EXPECT_EQ(journal, (Journal{"victim:Update", "victim:LateUpdate", "victim:OnGUI", "victim:OnDisable",
                                "victim:OnDestroy"}));
    EXPECT_FALSE(killer.foundAfterDestroy);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(SceneObjects, DestroyingAParentTakesItsChildrenAndTellsListeners) {
    struct Listener : Engine::ISceneListener {
        Journal* journal;
        void OnComponentRemoving(Engine::Component& c) override {
            // Other component types are skipped to keep the journal to recorders. The name can
            // still be read, as listeners are told before the object is gone.
            if (dynamic_cast<Recorder*>(&c)) journal->push_back("removing:" + c.name());
        }
        void OnGameObjectDestroying(Engine::GameObject& o) override { journal->push_back("destroying:" + o.name()); }
    } listener;
    listener.journal = &journal;
    scene().AddListener(listener);

    Recorder& parent = Make("parent");
    Recorder& child = Make("child", &parent.transform());
    Engine::WeakRef<Engine::GameObject> weakChild(child.gameObject());
    journal.clear();

    scene().DestroyImmediate(parent.gameObject());

    // Destruction goes in passes, parent first: OnDisable for the whole tree, then OnDestroy, and
    // only then removal. An OnDestroy can therefore still reach the other objects of its tree.
    EXPECT_EQ(journal, (Journal{"parent:OnDisable", "child:OnDisable", "parent:OnDestroy", "child:OnDestroy",
                                "removing:parent", "destroying:parent", "removing:child", "destroying:child"}));
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(scene().objectCount(), 0u);
    // The listener is a local and the scene outlives it, so it has to be taken off before the test
    // returns.
    scene().RemoveListener(listener);
}

TEST_F(SceneObjects, DestroyingAComponentLeavesTheObject) {
    Recorder& recorder = Make("a");
    Engine::WeakRef<Recorder> weak(recorder);
    Engine::GameObject& object = recorder.gameObject();
    scene().Destroy(recorder);
    EXPECT_TRUE(weak);
    Step();
    EXPECT_FALSE(weak);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene().Find("a"), &object);
    // An object cannot lose its transform alone; it goes with the object.
    EXPECT_THROW(scene().Destroy(object.transform()), std::logic_error);
}

TEST_F(SceneObjects, ABehaviourMayDestroyItsOwnObjectDuringItsUpdate) {
    struct SelfDestruct : Engine::Behaviour {
        // Removes the object while the update loop is standing on it. The loop must neither touch
        // it again nor skip the object that follows.
        void Update() override { scene().DestroyImmediate(gameObject()); }
    };
    scene().CreateGameObject("self").AddComponent<SelfDestruct>();
    Recorder& other = Make("other");
    Step();
    EXPECT_EQ(scene().Find("self"), nullptr);
    EXPECT_TRUE(other.isActiveAndEnabled());
    Step();
    // One Update for each of the two frames: "other" was not skipped when its neighbour vanished,
    // nor called twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "other:Update"), 2);
}

TEST_F(SceneObjects, AnObjectMovedOutOfATreeWaitingForDestructionStaysAndCanGoLater) {
    Recorder& parent = Make("parent");
    Recorder& child = Make("child", &parent.transform());
    Engine::GameObject& stranger = scene().CreateGameObject("stranger");
    scene().Destroy(parent.gameObject());
    EXPECT_TRUE(child.gameObject().destroyPending());
    EXPECT_EQ(scene().Find("child"), nullptr);

    // Being doomed follows the tree, not the moment of the Destroy call: whoever leaves before the
    // frame ends is spared, and whoever joins goes too.
    child.transform().SetParent(nullptr);
    stranger.transform().SetParent(&parent.transform());
    EXPECT_FALSE(child.gameObject().destroyPending()) << "it left the doomed tree";
    EXPECT_TRUE(stranger.destroyPending()) << "it joined the doomed tree";
    EXPECT_EQ(scene().Find("child"), &child.gameObject());
    Step();
    // With true, Find looks at inactive objects as well, so a parent that was merely switched off
    // would still turn up.
    EXPECT_EQ(scene().Find("parent", true), nullptr);
    EXPECT_EQ(scene().Find("stranger", true), nullptr);
    ASSERT_EQ(scene().Find("child"), &child.gameObject());

    // The spared child must not keep a mark from the first Destroy, or this second one could be
    // taken for a repeat and do nothing.
    scene().Destroy(child.gameObject());
    Step();
    EXPECT_EQ(scene().objectCount(), 0u);
}

// A tree that waits for the end of the frame can still be changed, but once its OnDestroy
// callbacks run its shape is fixed.
TEST_F(SceneObjects, ATreeBeingDestroyedRefusesNewChildrenAndMoves) {
    struct Meddler : Engine::Behaviour {
        Engine::GameObject* outsider = nullptr;
        int* refused = nullptr;
        void OnDestroy() override {
            // Catches inside the callback, so a refusal is counted and the next attempt still
            // runs.
            const auto attempt = [&](auto&& change) {
                try {
                    change();
                } catch (const std::logic_error&) {
                    ++*refused;
                }
            };
            // The four attempts are a new child, a child moved out, an outsider moved in, and the
            // dying root itself moved under the outsider.
            attempt([&] { scene().CreateGameObject("late child", &transform()); });
            attempt([&] { transform().children().front()->SetParent(&outsider->transform()); });
            attempt([&] { outsider->transform().SetParent(&transform()); });
            attempt([&] { transform().SetParent(&outsider->transform()); });
        }
    };
    auto& meddler = scene().CreateGameObject("meddler").AddComponent<Meddler>();
    scene().CreateGameObject("kept child", &meddler.transform());
    Engine::GameObject& outsider = scene().CreateGameObject("outsider");
    meddler.outsider = &outsider;
    int refused = 0;
    meddler.refused = &refused;
    scene().DestroyImmediate(meddler.gameObject());

    EXPECT_EQ(refused, 4);
    // Just the outsider is left, and the checks below show that no refused move left a link to a
    // dead object in it.
    EXPECT_EQ(scene().objectCount(), 1u);
    EXPECT_TRUE(outsider.transform().children().empty());
    EXPECT_EQ(outsider.transform().parent(), nullptr);
}

TEST_F(SceneObjects, ASceneLoadAlsoTakesWhatOnDestroyCreatedDuringIt) {
    struct Spawner : Engine::Behaviour {
        int left = 0;
        void OnDestroy() override {
            if (left > 0) {
                scene().CreateGameObject("spawned").AddComponent<Spawner>().left = left - 1;
            }
        }
    };
    runtime().scenes().AddScene("Next", [](Engine::Scene&) {});
    // The spawner leaves an object with 2, that one leaves 1, and that one 0, which ends the
    // chain. A single pass over the objects would miss these three, so the load has to repeat
    // until none is left.
    scene().CreateGameObject("spawner").AddComponent<Spawner>().left = 3;
    runtime().scenes().LoadScene("Next");
    Step();
    EXPECT_EQ(scene().Find("spawned", true), nullptr);
    EXPECT_EQ(scene().objectCount(), 0u);
}

// [SECTION] Weak references

TEST_F(SceneObjects, WeakReferencesReadNoneOnceTheTargetIsGone) {
    Recorder& recorder = Make("a");
    Engine::WeakRef<Engine::GameObject> object(recorder.gameObject());
    Engine::WeakRef<Recorder> component(recorder);
    // A reference converted to a base type follows the same target, so it must go empty together
    // with the original.
    Engine::WeakRef<Engine::Behaviour> upcast = component;
    Engine::WeakRef<Engine::Transform> node(recorder.transform());
    Engine::WeakRef<Recorder> empty;

    EXPECT_EQ(object.get(), &recorder.gameObject());
    EXPECT_EQ(upcast.get(), &recorder);
    EXPECT_FALSE(empty);

    scene().DestroyImmediate(recorder.gameObject());
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(upcast);
    EXPECT_FALSE(node);
    EXPECT_TRUE(object == nullptr);
}

// [SECTION] Activity

TEST_F(SceneObjects, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    Recorder& parent = Make("parent");
    Recorder& child = Make("child", &parent.transform());
    Step();
    journal.clear();

    parent.gameObject().SetActive(false);
    // activeSelf is the object's own switch, while activeInHierarchy also depends on its
    // ancestors. Keeping them apart lets the child come back without being switched on itself.
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());
    // A whole frame with the subtree off adds nothing, so the journal goes straight from OnDisable
    // to OnEnable.
    Step();
    parent.gameObject().SetActive(true);
    Step(0.01f);
    // Start is absent: it ran in the first Step and is not repeated when the object is enabled
    // again.
    EXPECT_EQ(journal, (Journal{"parent:OnDisable", "child:OnDisable", "parent:OnEnable", "child:OnEnable",
                                "parent:Update", "child:Update", "parent:LateUpdate", "child:LateUpdate",
                                "parent:OnGUI", "child:OnGUI"}));
}

TEST_F(SceneObjects, ComponentsOfAnInactiveObjectAreCreatedWhenItActivates) {
    Engine::GameObject& object = scene().CreateGameObject("a");
    object.SetActive(false);
    // The component is attached, but its Awake waits for the first activation.
    object.AddComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(scene().Find("a", true), &object);

    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
}

TEST_F(SceneObjects, MovingUnderAnInactiveParentDisables) {
    Engine::GameObject& folder = scene().CreateGameObject("folder");
    folder.SetActive(false);
    Recorder& item = Make("item");
    journal.clear();
    // The inactive parent is enough to disable the item, and it happens inside SetParent, without
    // a frame.
    item.transform().SetParent(&folder.transform());
    EXPECT_EQ(journal, (Journal{"item:OnDisable"}));
    EXPECT_FALSE(item.isActiveAndEnabled());
}

TEST_F(SceneObjects, CreationHoldDelaysAwakeUntilItEnds) {
    Engine::GameObject* object = nullptr;
    {
        // The hold lasts as long as this scope. Objects made in it can be fully set up first, and
        // their Awake and OnEnable run when it ends.
        auto hold = scene().HoldCreation();
        object = &scene().CreateGameObject("held");
        object->AddComponent<Recorder>(journal);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"held:Awake", "held:OnEnable"}));
}

// [SECTION] Lookup

TEST_F(SceneObjects, FindsByNameTagAndType) {
    Recorder& a = Make("a");
    Recorder& b = Make("b", &a.transform());
    b.gameObject().tag_set("Ball");
    EXPECT_EQ(scene().Find("b"), &b.gameObject());
    EXPECT_EQ(scene().Find("missing"), nullptr);
    EXPECT_EQ(scene().FindWithTag("Ball"), &b.gameObject());
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &a);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 2u);
    // Both searches begin at the object itself, so a and b are their own first matches.
    EXPECT_EQ(a.gameObject().GetComponentInChildren<Engine::Behaviour>(), &a);
    EXPECT_EQ(b.gameObject().GetComponentInParent<Recorder>(), &b);
    EXPECT_EQ(a.gameObject().GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(scene().roots().size(), 1u);
    // Layers run from 0 to kLayerCount - 1, so the count itself is already refused.
    EXPECT_THROW(a.gameObject().layer_set(Engine::Config::kLayerCount), std::invalid_argument);
}

// [SECTION] Copies

TEST_F(SceneObjects, InstantiateCopiesTheTreeAndCreatesAfterTheWholeCopyExists) {
    // Copying needs the component type to be in the shared registry; the next test shows the
    // refusal without it.
    Engine::ComponentRegistry::Shared().Register<Recorder>("Recorder");
    Recorder& original = Make("root");
    original.value = 7;
    original.gameObject().tag_set("T");
    original.gameObject().layer_set(5);
    Recorder& child = Make("leaf", &original.transform());
    child.transform().localPosition_set({1, 2, 3});
    child.gameObject().SetActive(false);
    journal.clear();

    Engine::GameObject& copy =
        scene().Instantiate(original.gameObject(), glm::vec3(10, 0, 0), Engine::EulerToQuat({0, 90, 0}));

    EXPECT_EQ(journal, (Journal{"root:Awake", "root:OnEnable"}));  // the inactive leaf waits
    EXPECT_NE(&copy, &original.gameObject());
    EXPECT_EQ(copy.GetComponent<Recorder>()->value, 7);
    EXPECT_EQ(copy.tag(), "T");
    EXPECT_EQ(copy.layer(), 5);
    ASSERT_EQ(copy.transform().childCount(), 1);
    Engine::Transform& leaf = copy.transform().GetChild(0);
    EXPECT_FALSE(leaf.gameObject().activeSelf());
    // A turn of 90 degrees about Y takes the local (1, 2, 3) to (3, 2, -1), and the copy's
    // position adds (10, 0, 0). The tolerance absorbs the rounding of the rotation.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf.position(), glm::vec3(13, 2, -1), 1e-4f)));
}

TEST_F(SceneObjects, InstantiateRefusesAnUnregisteredComponent) {
    struct Unlisted : Engine::Behaviour {};
    Engine::GameObject& object = scene().CreateGameObject("x");
    object.AddComponent<Unlisted>();
    EXPECT_THROW(scene().Instantiate(object), std::logic_error);
    EXPECT_EQ(scene().objectCount(), 1u);  // no half copy left behind
}

}  // namespace
