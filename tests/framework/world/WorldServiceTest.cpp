/*
 * Tests the world service, which registers behaviours under random ids, holds groups in numbered
 * slots and sends events to its members. Spawn creates an object with a behaviour and registers it
 * in the fixture's world. The first suite covers ids, group slots, event delivery and properties.
 * The second covers lifetime: a reset or a destroy drops ids at once, but the game objects go only
 * when Step ends the frame, and registry and groups must stay correct in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "framework/world/BaseBehaviour.h"
#include "framework/world/IEvent.h"
#include "framework/world/IListGroup.h"
#include "framework/world/ITiledGroup.h"
#include "framework/world/WorldServiceCreator.h"
#include "framework/world/details/TiledGroup.h"
#include "framework/world/IWorldService.h"
#include "framework/world/details/WorldService.h"
#include "tests/support/EngineFixture.h"

namespace {

using Quor::World::BaseBehaviour;
using Quor::World::Guid;
using Quor::World::IEvent;
using Quor::World::Details::WorldService;

struct Ping : IEvent {};

// Counts pings and can run a callback in the middle of a delivery, which lets a test change the
// world or throw while an event is being sent. Other events go on to the base class.
class Counter : public BaseBehaviour {
public:
    void OnEvent(Engine::GameObject* sender, const IEvent& ev) override {
        if (dynamic_cast<const Ping*>(&ev)) {
            // Counted before the callback runs, so a ping whose callback throws still counts.
            ++pings;
            // Calling an empty std::function would throw, so tests that set no callback depend on
            // this check.
            if (onPing) {
                onPing();
            }
            return;
        }
        BaseBehaviour::OnEvent(sender, ev);
    }
    int pings = 0;
    std::function<void()> onPing;
};
// Derived from Counter, so a destroy by type can be shown to take the subclass and spare the base.
class Special : public Counter {};

class WorldServiceTest : public Testing::EngineFixture {
protected:
    template <class T = Counter>
    T* Spawn(const char* name = "entity") {
        T& bhv = scene().CreateGameObject(name).AddComponent<T>();
        world.Register(&bhv);
        return &bhv;
    }

    WorldService world;
};

TEST_F(WorldServiceTest, RegistrationGivesEachBehaviourItsOwnRandomId) {
    Counter* a = Spawn();
    Counter* b = Spawn();
    EXPECT_NE(a->uid(), b->uid());
    EXPECT_FALSE(a->uid().IsEmpty());
    EXPECT_EQ(world.Find(a->uid()), a);
    EXPECT_EQ(world.Find(b->uid()), b);
    EXPECT_EQ(a->worldService(), &world);
    EXPECT_EQ(a->uid().bytes()[6] >> 4, 4) << "version 4";
    EXPECT_EQ(a->uid().bytes()[8] >> 6, 2) << "RFC 4122 variant";
    EXPECT_EQ(world.Find(Guid()), nullptr);
    EXPECT_THROW(world.Register(nullptr), std::invalid_argument);
}

TEST_F(WorldServiceTest, RegisteringTwiceKeepsBothEntriesUntilReset) {
    Counter* bhv = Spawn();
    // The id is copied because registering again overwrites the one in the behaviour; the old id
    // remains a second valid key to the same object.
    const Guid first = bhv->uid();
    world.Register(bhv);
    EXPECT_NE(bhv->uid(), first);
    EXPECT_EQ(world.Find(first), bhv);
    EXPECT_EQ(world.Find(bhv->uid()), bhv);
    EXPECT_EQ(world.GetBehaviours().size(), 2u);
    world.Reset();
    EXPECT_EQ(world.Find(first), nullptr);
    EXPECT_TRUE(world.GetFastBehaviours().empty());
}

TEST_F(WorldServiceTest, UnregisterLeavesEveryGroupOfTheBehaviour) {
    auto extra = world.CreateListGroup("extra");  // slot 3
    Counter* bhv = Spawn();
    Counter* stays = Spawn();
    world.groups()[0]->Add(bhv);
    extra->Add(bhv);
    extra->Add(stays);
    // Bit 0 is the first system group and bit 3 is "extra", the first slot after the three system
    // groups.
    ASSERT_EQ(bhv->groups(), 0b1001u);

    world.Unregister(bhv->uid());
    EXPECT_EQ(bhv->groups(), 0u);
    EXPECT_EQ(world.groups()[0]->count(), 0u);
    EXPECT_EQ(extra->count(), 1u);
    // The behaviour keeps its old id after leaving, so the same id serves to show that the lookup
    // and a second Unregister find nothing.
    EXPECT_EQ(world.Find(bhv->uid()), nullptr);
    world.Unregister(bhv->uid());  // unknown id: nothing
    EXPECT_EQ(world.Find(stays->uid()), stays);
}

TEST_F(WorldServiceTest, SystemGroupsTakeTheFirstSlotsAfterBuildAndEveryReset) {
    // The first round checks a freshly built world, the second the same world after a reset.
    for (int round = 0; round < 2; ++round) {
        const char* names[] = {"$Spatial", "$Synthetic", "$Classes"};
        for (std::uint32_t i = 0; i < 3; ++i) {
            ASSERT_NE(world.groups()[i], nullptr);
            EXPECT_EQ(world.groups()[i]->name(), names[i]);
            EXPECT_EQ(world.groups()[i]->index(), i);
            EXPECT_EQ(world.FindGroup(names[i]), world.groups()[i]);
        }
        EXPECT_EQ(world.groups()[3], nullptr);
        world.Reset();
    }
}

// Three system groups, one tiled group and 28 lists fill all 32 slots, after which both kinds of
// create return null instead of throwing.
TEST_F(WorldServiceTest, TwentyNineUserGroupsFillTheWorldAndResetFreesListSlotsOnly) {
    auto tiled = world.CreateTiledGroup("tiles", {}, {1, 1, 1}, {2, 2, 1});
    auto tiledGroup = std::dynamic_pointer_cast<Quor::World::Details::TiledGroup>(tiled);
    ASSERT_EQ(tiledGroup->index(), 3u);
    for (int i = 0; i < 28; ++i) {
        auto group = world.CreateListGroup("user" + std::to_string(i));
        ASSERT_NE(group, nullptr) << i;
    }
    EXPECT_EQ(world.CreateListGroup("one too many"), nullptr);
    EXPECT_EQ(world.CreateTiledGroup("one too many", {}, {1, 1, 1}, {1, 1, 1}), nullptr);

    world.Reset();
    EXPECT_EQ(world.groups()[3], tiledGroup) << "a tiled group keeps its slot";
    EXPECT_EQ(world.FindGroup("user0"), nullptr);
    auto next = world.CreateListGroup("next");
    // The tiled group still holds slot 3, so the first list after the reset gets slot 4, the
    // lowest free one.
    EXPECT_EQ(std::dynamic_pointer_cast<Quor::World::IListGroup>(world.groups()[4]), next);
    for (std::uint32_t i = 5; i < WorldService::MAX_GROUPS; ++i) {
        EXPECT_EQ(world.groups()[i], nullptr) << i;
    }
}

TEST_F(WorldServiceTest, FindGroupAnswersTheLowestSlotOfThatName) {
    world.CreateListGroup("twin");
    world.CreateListGroup("twin");
    EXPECT_EQ(world.FindGroup("twin")->index(), 3u);
    // Names are compared with case, so "Twin" does not match.
    EXPECT_EQ(world.FindGroup("Twin"), nullptr);
}

TEST_F(WorldServiceTest, SendEventToAllWalksACopyOfTheRegistry) {
    Counter* a = Spawn();
    Counter* b = Spawn();
    Counter* late = nullptr;
    // Registers one more behaviour while the send is still walking. The check on late keeps it to
    // a single one.
    a->onPing = [&] {
        if (!late) {
            late = Spawn();
        }
    };
    world.SendEventToAll(nullptr, Ping{});
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->pings, 0) << "registered during the walk";
}

TEST_F(WorldServiceTest, AFailingHandlerEndsSendEventToAll) {
    Counter* a = Spawn();
    Counter* b = Spawn();
    a->onPing = [] { throw std::runtime_error("boom"); };
    // Both handlers throw because the walking order is not assumed. Whichever comes first ends the
    // send, so exactly one ping is counted in total.
    b->onPing = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(world.SendEventToAll(nullptr, Ping{}), std::runtime_error);
    EXPECT_EQ(a->pings + b->pings, 1);
}

TEST_F(WorldServiceTest, DestroyOfATypeTakesOnlyThatTypeAndItsGroups) {
    Counter* plain = Spawn();
    Special* special = Spawn<Special>();
    world.groups()[1]->Add(special);
    world.Destroy<Special>();
    // The pointer can still be read here because the object itself stays until the end of the
    // frame.
    EXPECT_EQ(world.Find(special->uid()), nullptr);
    EXPECT_EQ(special->groups(), 0u);
    EXPECT_EQ(world.Find(plain->uid()), plain);
    world.Destroy(Guid::NewGuid());  // unknown id: nothing
    EXPECT_EQ(world.GetBehaviours().size(), 1u);
}

TEST_F(WorldServiceTest, PositionSetTellsTheGroupsOfTheBehaviour) {
    auto tiled = std::dynamic_pointer_cast<Quor::World::Details::TiledGroup>(
        world.CreateTiledGroup("tiles", {}, {1, 1, 1}, {2, 2, 1}));
    Counter* bhv = Spawn();
    tiled->Add(bhv);
    // Nothing tells the tiled group directly; the move reaches it through the behaviour. The new
    // place is column 1, row 1, which is cell 1 + 2 * 1 = 3 of the 2 by 2 board.
    bhv->position_set({1.5f, 1.5f, 0});
    EXPECT_EQ(tiled->SelectSingle({1.5f, 1.5f, 0}), bhv);
    EXPECT_EQ(tiled->SelectSingle({0.5f, 0.5f, 0}), nullptr);
}

TEST_F(WorldServiceTest, CreatorBuildsAWorldWithItsSystemGroups) {
    auto created = Quor::World::WorldServiceCreator::Create();
    auto* details = dynamic_cast<WorldService*>(created.get());
    ASSERT_NE(details, nullptr);
    EXPECT_NE(details->FindGroup("$Classes"), nullptr);
}

TEST_F(WorldServiceTest, GetPropertyAnswersTheDefaultForMissingOrOtherTypes) {
    BaseBehaviour& bhv = *Spawn();
    EXPECT_EQ(bhv.GetProperty<float>("speed", 1.5f), 1.5f);
    // The key now exists but holds a string, so asking for a float gives the default and not an
    // error. Setting it again replaces the value along with its type, and the count stays at one.
    bhv.SetProperty("speed", std::string("fast"));
    EXPECT_EQ(bhv.GetProperty<float>("speed", 1.5f), 1.5f);
    EXPECT_EQ(bhv.GetProperty<std::string>("speed", ""), "fast");
    bhv.SetProperty("speed", 3.0f);
    EXPECT_EQ(bhv.GetProperty<float>("speed", 1.5f), 3.0f);
    EXPECT_EQ(bhv.properties().size(), 1u);
}

}  // namespace

// An entity as the game writes one: it unregisters when its object goes.
class SelfUnregistering : public Counter {
protected:
    void OnDestroy() override {
        // A behaviour that was never registered, such as a fresh copy, has no world to leave.
        if (worldService()) {
            worldService()->Unregister(uid());
        }
    }
};

// Adds nothing to the fixture; it only gives the lifetime tests a suite of their own.
class WorldResetTest : public WorldServiceTest {};

TEST_F(WorldResetTest, ResetForgetsEveryIdAndTheObjectsGoAfterTheFrame) {
    SelfUnregistering* a = Spawn<SelfUnregistering>("a");
    SelfUnregistering* b = Spawn<SelfUnregistering>("b");
    const Guid idA = a->uid();
    const Guid idB = b->uid();
    world.Reset();
    EXPECT_EQ(world.Find(idA), nullptr);
    EXPECT_EQ(world.Find(idB), nullptr);
    EXPECT_TRUE(a->gameObject().destroyPending());
    EXPECT_NE(scene().Find("a", true), nullptr) << "still there until the frame ends";

    // Registered between the reset and the end of the frame. When the old objects go during Step,
    // their OnDestroy unregisters ids the world has already dropped, and this entry has to survive
    // that.
    SelfUnregistering* next = Spawn<SelfUnregistering>("next");  // registered after the reset
    Step();
    EXPECT_EQ(scene().Find("a", true), nullptr);
    EXPECT_EQ(scene().Find("b", true), nullptr);
    EXPECT_EQ(world.Find(next->uid()), next) << "late unregistrations touch nothing else";
    EXPECT_EQ(world.GetBehaviours().size(), 1u);
}

TEST_F(WorldResetTest, DestroyTakesTheObjectAfterTheFrameAndTheIdAtOnce) {
    Counter* bhv = Spawn("doomed");
    const Guid id = bhv->uid();
    world.Destroy(id);
    EXPECT_EQ(world.Find(id), nullptr);
    Step();
    EXPECT_EQ(scene().Find("doomed", true), nullptr);
}

// Counter does not unregister itself in OnDestroy, so the world has to notice the end of the
// object. Both registry entries and the group membership must go, since each would otherwise point
// to freed memory.
TEST_F(WorldResetTest, ABehaviourDestroyedWithoutUnregisteringLeavesNoDanglingEntry) {
    Counter* bhv = Spawn("careless");
    const Guid first = bhv->uid();
    world.Register(bhv);  // two entries
    world.groups()[0]->Add(bhv);
    scene().Destroy(bhv->gameObject());
    Step();
    EXPECT_EQ(world.Find(first), nullptr);
    EXPECT_TRUE(world.GetFastBehaviours().empty());
    EXPECT_EQ(world.groups()[0]->count(), 0u);
    world.Reset();  // must not touch the freed behaviour
    // A leftover entry would make this send call into a destroyed object.
    world.SendEventToAll(nullptr, Ping{});
}

// Neither a switched-off game object nor a disabled component keeps a behaviour from hearing a
// send to all, because the registry and not the active state decides who is called.
TEST_F(WorldResetTest, SendEventToAllReachesInactiveBehavioursToo) {
    Counter* active = Spawn();
    Counter* sleeping = Spawn();
    sleeping->gameObject().SetActive(false);
    Counter* disabled = Spawn();
    disabled->enabled_set(false);
    world.SendEventToAll(nullptr, Ping{});
    EXPECT_EQ(active->pings, 1);
    EXPECT_EQ(sleeping->pings, 1);
    EXPECT_EQ(disabled->pings, 1);
}

TEST_F(WorldResetTest, BehaviourDestroyByIdStaysInsideItsWorld) {
    Counter* killer = Spawn("killer");
    Counter* victim = Spawn("victim");
    killer->Destroy(Guid::NewGuid());  // unknown id: nothing
    // The killer passes only an id, which is looked up in the world it is registered in.
    killer->Destroy(victim->uid());
    Step();
    EXPECT_EQ(scene().Find("victim", true), nullptr);
    EXPECT_NE(scene().Find("killer"), nullptr);
    killer->DestroySelf();
    Step();
    EXPECT_EQ(scene().Find("killer", true), nullptr);
}

TEST_F(WorldResetTest, ACopiedBehaviourStartsOutsideTheWorld) {
    Engine::ComponentRegistry::Shared().Register<Counter>("WorldServiceTest.Counter");
    Counter* original = Spawn("original");
    // The original gets an id, a group bit and a property, so that each can be shown not to carry
    // over to the copy.
    world.groups()[2]->Add(original);
    original->SetProperty("hp", 3);

    Engine::GameObject& copy = scene().Instantiate(original->gameObject());
    auto* copied = copy.GetComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->uid().IsEmpty());
    EXPECT_EQ(copied->groups(), 0u);
    EXPECT_EQ(copied->worldService(), nullptr);
    EXPECT_TRUE(copied->properties().empty());
    EXPECT_FALSE(world.groups()[2]->CheckMembership(copied));

    // The copy has an empty id and no world, so its end must not remove the original's entry or
    // lower the group's count.
    scene().Destroy(copy);
    Step();
    EXPECT_EQ(world.Find(original->uid()), original) << "the copy's end leaves the original alone";
    EXPECT_EQ(world.groups()[2]->count(), 1u);
}
