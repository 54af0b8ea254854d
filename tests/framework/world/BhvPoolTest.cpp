#include <gtest/gtest.h>

#include <string>

#include "framework/world/BaseBehaviour.h"
#include "framework/world/BhvPool.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Engine::LogType;
using Quor::World::BhvPool;

class Spark : public Quor::World::BaseBehaviour {};

class BhvPoolTest : public Testing::EngineFixture {
protected:
    // The factory captures the fixture and adds one to made per call, so made shows exactly when a
    // pool created items.
    BhvPool<Spark>::Factory Maker() {
        return [this] {
            ++made;
            return &scene().CreateGameObject("spark").AddComponent<Spark>();
        };
    }
    // The number is how many items were lent when the pool ran dry: 4 after four calls of Get, 0
    // for a fresh pool.
    static std::string EmptyMessage(int handedOut) {
        return "BhvPool<(anonymous namespace)::Spark> is Empty : " + std::to_string(handedOut);
    }

    int made = 0;
    Testing::LogRecorder log;
};

// Four items are preserved and the fifth Get finds none idle. The pool logs once with 4, makes
// four more and lends one, which leaves 8 made, 5 active and 3 idle.
TEST_F(BhvPoolTest, AnEmptyPoolWithAFactoryDoublesOnceAndLogsOnce) {
    BhvPool<Spark> pool(Maker());
    pool.Preserve(4);
    ASSERT_EQ(made, 4);
    for (const auto& idle : pool.inactives()) {
        EXPECT_FALSE(idle->gameObject().activeSelf());
    }
    std::vector<Spark*> handedOut;
    for (int i = 0; i < 5; ++i) {
        Spark* s = pool.Get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->gameObject().activeSelf());
        handedOut.push_back(s);
    }
    EXPECT_EQ(made, 8);
    EXPECT_EQ(pool.actives().size(), 5u);
    EXPECT_EQ(pool.inactives().size(), 3u);
    EXPECT_EQ(log.Count(LogType::Info), 1u);
    EXPECT_TRUE(log.Contains(LogType::Info, EmptyMessage(4)));
    EXPECT_EQ(pool.actives().back().get(), handedOut.back());
}

// The idle list works as a stack: Return puts the item at the back, and Get takes from the back.
TEST_F(BhvPoolTest, AReturnedItemIsTheNextOneHandedOut) {
    BhvPool<Spark> pool(Maker());
    pool.Preserve(3);
    Spark* a = pool.Get();
    pool.Get();
    pool.Return(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.actives().size(), 1u);
    EXPECT_EQ(pool.inactives().back().get(), a);
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(BhvPoolTest, WithoutAFactoryThePoolOnlyLendsWhatItWasGiven) {
    BhvPool<Spark> pool;
    pool.Preserve(3);
    EXPECT_TRUE(log.Contains(LogType::Warning, "NotInplemented"));
    EXPECT_TRUE(pool.inactives().empty());

    Spark& given = scene().CreateGameObject("given").AddComponent<Spark>();
    pool.Preserve(&given);
    EXPECT_EQ(pool.Get(), &given);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Info, EmptyMessage(1)));
}

// Counts of zero and below make nothing. Doubling an empty pool would still give zero, so the
// first Get has to make one item.
TEST_F(BhvPoolTest, AFreshPoolWithAFactoryMakesOneItemOnDemand) {
    BhvPool<Spark> pool(Maker());
    pool.Preserve(0);
    pool.Preserve(-2);
    EXPECT_EQ(made, 0);
    EXPECT_NE(pool.Get(), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(log.Contains(LogType::Info, EmptyMessage(0)));
}

TEST_F(BhvPoolTest, ClearDestroysEveryItemAndItemsDestroyedElsewhereAreNeverLent) {
    BhvPool<Spark> pool(Maker());
    pool.Preserve(3);
    Spark* lent = pool.Get();
    Engine::WeakRef<Spark> lentRef(lent);
    Engine::WeakRef<Spark> idleRef(pool.inactives().front());

    // The back item is the one Get would lend next, so Get has to pass over it.
    scene().Destroy(pool.inactives().back()->gameObject());  // e.g. a world reset
    Step();
    Spark* next = pool.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->alive());

    pool.Clear();
    EXPECT_TRUE(pool.actives().empty());
    EXPECT_TRUE(pool.inactives().empty());
    // Destroyed objects go at the end of the frame, so the weak references are read only after a
    // step.
    Step();
    EXPECT_EQ(lentRef.get(), nullptr);
    EXPECT_EQ(idleRef.get(), nullptr);
}

TEST_F(BhvPoolTest, AnItemAWorldResetMarkedThisFrameIsNotLent) {
    BhvPool<Spark> pool(Maker());
    pool.Preserve(2);
    Spark* doomed = pool.inactives().back().get();
    // No step follows before Get, so the doomed object still exists and only its pending mark
    // tells the pool to skip it.
    scene().Destroy(doomed->gameObject());  // the reset's objects go at the end of the frame
    Spark* lent = pool.Get();
    ASSERT_NE(lent, nullptr);
    EXPECT_NE(lent, doomed);
    EXPECT_FALSE(lent->gameObject().destroyPending());
    Step();
    EXPECT_TRUE(lent->alive());
}

TEST_F(BhvPoolTest, ItemsThatHideThemselvesAreReclaimedAndHandedOutAgain) {
    BhvPool<Spark> pool(Maker());
    pool.Preserve(3);
    pool.Get();
    Spark* b = pool.Get();
    pool.Get();
    b->gameObject().SetActive(false);  // done: it hid itself
    pool.ReclaimHidden();
    EXPECT_EQ(pool.actives().size(), 2u);
    ASSERT_EQ(pool.inactives().size(), 1u);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(made, 3);
    pool.ReclaimHidden();  // nothing hidden: nothing moves
    EXPECT_EQ(pool.actives().size(), 3u);
    EXPECT_TRUE(pool.inactives().empty());
}

}  // namespace
