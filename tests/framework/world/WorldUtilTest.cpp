/*
 * Exercises event sending, deferred destruction and the object helpers of WorldUtil and
 * BhvEngineEx on real objects in a scene. Receivers attached to game objects append themselves to
 * one shared journal on each Ping, so a single vector shows both who was reached and in which
 * order. A test builds its objects, sends or moves something, then compares the journal, the
 * recorded senders or the move counter. The tests about groups, uids and properties also register
 * their receivers with the fixture's world service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/world/BaseBehaviour.h"
#include "framework/world/BhvEngineEx.h"
#include "framework/world/IEvent.h"
#include "framework/world/IListGroup.h"
#include "framework/world/WorldUtil.h"
#include "framework/world/details/TiledGroup.h"
#include "framework/world/details/WorldService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Quor::World::BaseBehaviour;
using Quor::World::BhvEngineEx;
using Quor::World::IEvent;
using Quor::World::WorldUtil;

struct Ping : IEvent {};
struct Other : IEvent {};

// Records who sent what, in the order received across all receivers.
class Receiver : public BaseBehaviour {
public:
    void OnEvent(Engine::GameObject* sender, const IEvent& ev) override {
        // Anything but a Ping goes to the base handler and leaves no trace in the records.
        if (!dynamic_cast<const Ping*>(&ev)) {
            BaseBehaviour::OnEvent(sender, ev);
            return;
        }
        // Recording comes before the hook and the throw, so a receiver that alters a group or
        // fails still counts as reached.
        senders.push_back(sender);
        if (journal) {
            journal->push_back(this);
        }
        if (onPing) {
            onPing();
        }
        if (fail) {
            throw std::runtime_error("handler broke");
        }
    }
    // The count rises for moves through BhvEngineEx as well as through the behaviour, so it cannot
    // tell whether a group heard of the move.
    void OnTransformChanged() override { ++moves; }

    std::vector<Engine::GameObject*> senders;
    // Borrowed from the fixture; when null, only the receiver's own senders are recorded.
    std::vector<Receiver*>* journal = nullptr;
    std::function<void()> onPing;
    bool fail = false;
    int moves = 0;
};

class WorldUtilTest : public Testing::EngineFixture {
protected:
    // Wires the new receiver to the shared journal but does not register it with the world; tests
    // that need a group or a uid call Register themselves.
    Receiver& Add(Engine::GameObject& go) {
        Receiver& r = go.AddComponent<Receiver>();
        r.journal = &journal;
        return r;
    }

    Quor::World::Details::WorldService world;
    std::vector<Receiver*> journal;
};

TEST_F(WorldUtilTest, DispatchReachesActiveEnabledBehavioursInComponentOrder) {
    Engine::GameObject& sender = scene().CreateGameObject("sender");
    Engine::GameObject& target = scene().CreateGameObject("target");
    Receiver& first = Add(target);
    Receiver& disabled = Add(target);
    Receiver& third = Add(target);
    // With the middle one of three switched off, the expected journal {first, third} shows the
    // skip and the component order at once.
    disabled.enabled_set(false);

    WorldUtil::SendEvent(&sender, &target, Ping{});
    EXPECT_EQ(journal, (std::vector<Receiver*>{&first, &third}));
    EXPECT_EQ(first.senders, std::vector<Engine::GameObject*>{&sender});

    target.SetActive(false);
    WorldUtil::SendEvent(&sender, &target, Ping{});
    EXPECT_EQ(journal.size(), 2u) << "an inactive object hears nothing";
    // The cast picks the game object overload, which a bare nullptr would not single out; the call
    // just has to return.
    WorldUtil::SendEvent(&sender, static_cast<Engine::GameObject*>(nullptr), Ping{});
}

TEST_F(WorldUtilTest, DispatchLogsAFailingHandlerAndGoesOn) {
    Testing::LogRecorder log;
    Engine::GameObject& target = scene().CreateGameObject("target");
    Receiver& broken = Add(target);
    Receiver& fine = Add(target);
    // The failing receiver was added first, so the other one is reached only if dispatch carries
    // on after the exception.
    broken.fail = true;
    EXPECT_NO_THROW(BhvEngineEx::SendEvent(target, &target, Ping{}));
    EXPECT_EQ(fine.senders.size(), 1u);
    // Stops the test when nothing was logged, because the next lines read the last entry. That
    // entry has to hold both the exception's text and the object's name.
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_NE(log.Lines().back().message.find("handler broke"), std::string::npos);
    EXPECT_NE(log.Lines().back().message.find("target"), std::string::npos);
}

TEST_F(WorldUtilTest, DirectFormsCallInOrderAndLetErrorsThrough) {
    Engine::GameObject& sender = scene().CreateGameObject("sender");
    Receiver& a = Add(scene().CreateGameObject("a"));
    Receiver& b = Add(scene().CreateGameObject("b"));
    Receiver& c = Add(scene().CreateGameObject("c"));
    c.gameObject().SetActive(false);  // direct forms do not look at activity

    // The list order c, a, b differs from the creation order a, b, c, so a matching journal proves
    // that the list decides.
    std::vector<Receiver*> targets{&c, &a, &b};
    WorldUtil::SendEvent(&sender, &targets, Ping{});
    EXPECT_EQ(journal, targets);
    // With nullptr there is nothing to deduce the element type from, so it is spelled out.
    WorldUtil::SendEvent<Receiver>(&sender, nullptr, Ping{});
    EXPECT_EQ(journal.size(), 3u);

    journal.clear();
    // The failing receiver stands in the middle: c before it has been served, a records itself and
    // throws, and b is never called.
    a.fail = true;
    EXPECT_THROW(BhvEngineEx::SendEvent(sender, &targets, Ping{}), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<Receiver*>{&c, &a})) << "b gets nothing after a fails";

    EXPECT_THROW(BhvEngineEx::SendEvent(sender, static_cast<BaseBehaviour*>(&a), Ping{}), std::runtime_error);
    EXPECT_EQ(a.senders.back(), &sender);
}

TEST_F(WorldUtilTest, GroupFormReachesEveryMemberEvenWhenAHandlerEmptiesTheGroup) {
    auto group = world.CreateListGroup("g");
    std::vector<Receiver*> members;
    for (const char* name : {"a", "b", "c"}) {
        Receiver& r = Add(scene().CreateGameObject(name));
        world.Register(&r);
        group->Add(&r);
        members.push_back(&r);
    }
    // Each handler empties the whole group, so the first Ping leaves it empty while the send is
    // still under way. All three members must be reached all the same. Three handlers with three
    // Remove calls each make nine, six of them for members already gone, so Remove has to accept
    // those too.
    auto emptyGroup = [&] {
        for (Receiver* r : members) {
            group->Remove(r);
        }
    };
    for (Receiver* r : members) {
        r->onPing = emptyGroup;
    }
    WorldUtil::SendEvent(nullptr, group.get(), Ping{});
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(group->count(), 0u);
    WorldUtil::SendEvent(nullptr, static_cast<const Quor::World::IListGroup*>(nullptr), Ping{});
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(WorldUtilTest, DestroyIsDeferredAndHarmlessTwice) {
    Receiver& r = Add(scene().CreateGameObject("doomed"));
    WorldUtil::Destroy(&r);
    WorldUtil::Destroy(&r);
    WorldUtil::Destroy(nullptr);
    EXPECT_TRUE(BhvEngineEx::IsValid(&r)) << "valid until the frame ends";
    // Taken while the object is still valid. After Step the test reads only this reference,
    // because r may then refer to a destroyed object.
    Engine::WeakRef<Receiver> ref(r);
    EXPECT_TRUE(BhvEngineEx::IsValid(ref));
    Step();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(BhvEngineEx::IsValid(ref));
    EXPECT_FALSE(BhvEngineEx::IsValid(static_cast<BaseBehaviour*>(nullptr)));
}

TEST_F(WorldUtilTest, EngineExMovesWithoutTellingTheGroupsButBehaviourMovesDo) {
    auto tiled = std::dynamic_pointer_cast<Quor::World::Details::TiledGroup>(
        world.CreateTiledGroup("tiles", {}, {1, 1, 1}, {4, 1, 1}));
    Receiver& r = Add(scene().CreateGameObject("mover"));
    world.Register(&r);
    // The receiver joins while still at its starting position, and the group keeps it filed there
    // until it is told of a move.
    tiled->Add(&r);

    // This route changes the transform and raises OnTransformChanged, yet a query at x = 0.5 still
    // finds the receiver at its old place.
    BhvEngineEx::position_set(r.transform(), {2.5f, 0.5f, 0});
    EXPECT_EQ(r.position(), glm::vec3(2.5f, 0.5f, 0));
    EXPECT_EQ(r.moves, 1);
    EXPECT_EQ(tiled->SelectSingle({0.5f, 0.5f, 0}), &r) << "the group was not told";

    // The coordinates equal the current ones, but the call still counts as a move (1 becomes 2)
    // and files the receiver under x = 2.5.
    r.position_set({2.5f, 0.5f, 0});
    EXPECT_EQ(r.moves, 2);
    EXPECT_EQ(tiled->SelectSingle({2.5f, 0.5f, 0}), &r);
    // The receiver has no extent here: its bounds shrink to a single point, which is its position.
    EXPECT_EQ(r.GetBounds().min, r.GetBounds().max);
    EXPECT_EQ(r.GetBounds().center(), r.position());

    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    BhvEngineEx::form_set(r.transform(), Quor::Base::XForm({1, 2, 3}, quarter));
    EXPECT_EQ(r.moves, 3);
    EXPECT_NEAR(glm::distance(r.position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(glm::abs(glm::dot(r.transform().rotation(), quarter)), 1.0f, 1e-5f);
}

TEST_F(WorldUtilTest, EngineExOnObjectsWithAndWithoutABehaviour) {
    Engine::GameObject& bare = scene().CreateGameObject("bare");
    EXPECT_EQ(BhvEngineEx::behaviour(bare), nullptr);
    EXPECT_EQ(BhvEngineEx::worldService(bare), nullptr);
    EXPECT_THROW(BhvEngineEx::GetUid(bare), std::logic_error);
    EXPECT_THROW(BhvEngineEx::position_set(bare.transform(), {1, 1, 1}), std::logic_error);
    EXPECT_EQ(bare.transform().position(), glm::vec3(0)) << "a refused move moves nothing";
    // Without a behaviour the value is dropped, so the read below returns its default 7. On the
    // registered entity further down, the stored 3 wins over the same default.
    BhvEngineEx::SetProperty(bare, "hp", 3);
    EXPECT_EQ(BhvEngineEx::GetProperty(bare, "hp", 7), 7);

    Engine::GameObject& entity = scene().CreateGameObject("entity");
    Receiver& r = Add(entity);
    // Registration ties the entity to this world, which worldService has to report below.
    world.Register(&r);
    EXPECT_EQ(BhvEngineEx::behaviour(entity), &r);
    EXPECT_EQ(BhvEngineEx::GetUid(entity), r.uid());
    EXPECT_EQ(BhvEngineEx::worldService(entity), &world);
    BhvEngineEx::SetProperty(entity, "hp", 3);
    EXPECT_EQ(BhvEngineEx::GetProperty(entity, "hp", 7), 3);
}

}  // namespace
