/*
 * Drives a pool that hands out objects as unique_ptr and takes them back through Release, whose
 * result tells whether the object was kept. A full pool drops the object instead. The reset
 * callback runs either on the way in or on the way out, depending on the reset-on-get flag. The
 * fixture's counters are bumped by the pool's callbacks, which lets a test tell a new object from
 * a reused one.
 */
#include "framework/collections/ObjectCachePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Quor::Collections::ObjectCachePool;

struct Item {
    int value = 0;
    // Counted per object, next to the fixture's total, so a test can tell which object was reset.
    int resets = 0;
};

// Counts constructions and resets of the pool under test.
class ObjectCachePoolTest : public ::testing::Test {
protected:
    // Both callbacks capture the fixture, so a pool made here must not outlive the test.
    ObjectCachePool<Item> MakePool(int cacheSize, bool resetOnGet) {
        return ObjectCachePool<Item>(
            cacheSize, [this] { ++constructed; return std::make_unique<Item>(); },
            [this](Item& item) { ++item.resets; ++resets; }, resetOnGet);
    }
    int constructed = 0;
    int resets = 0;
};

TEST_F(ObjectCachePoolTest, IdleObjectsComeBackLastInFirstOut) {
    auto pool = MakePool(4, false);
    auto a = pool.GetInstance();
    auto b = pool.GetInstance();
    Item* rawA = a.get();
    Item* rawB = b.get();
    EXPECT_TRUE(pool.Release(std::move(a)));
    EXPECT_TRUE(pool.Release(std::move(b)));
    EXPECT_EQ(pool.InactiveCount(), 2u);
    EXPECT_TRUE(pool.IsTreatedAsInactive(rawA));
    // The newest arrival, b, leaves first. The returned handle is a temporary that frees the
    // object at the end of the statement, so from here on rawB may be compared but not
    // dereferenced.
    EXPECT_EQ(pool.GetInstance().get(), rawB);
    EXPECT_FALSE(pool.IsTreatedAsInactive(rawB));
    EXPECT_EQ(constructed, 2);
}

TEST_F(ObjectCachePoolTest, ResetOnReturnSkipsObjectsAFullPoolDrops) {
    auto pool = MakePool(1, false);
    auto kept = pool.GetInstance();
    auto dropped = pool.GetInstance();
    Item* rawKept = kept.get();
    EXPECT_TRUE(pool.Release(std::move(kept)));
    EXPECT_FALSE(pool.Release(std::move(dropped)));
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_EQ(rawKept->resets, 1);
    EXPECT_EQ(resets, 1);  // the dropped object was not reset
    auto again = pool.GetInstance();
    EXPECT_EQ(again->resets, 1);  // not reset a second time on the way out
}

TEST_F(ObjectCachePoolTest, ResetOnGetSkipsNewObjects) {
    auto pool = MakePool(4, true);
    auto fresh = pool.GetInstance();
    EXPECT_EQ(fresh->resets, 0);
    EXPECT_TRUE(pool.Release(std::move(fresh)));
    auto reused = pool.GetInstance();
    EXPECT_EQ(reused->resets, 1);
}

TEST_F(ObjectCachePoolTest, TryGetInstanceNeverConstructs) {
    auto pool = MakePool(4, false);
    // Starts out non-null so that the null below proves a miss clears the argument.
    auto result = std::make_unique<Item>();
    EXPECT_FALSE(pool.TryGetInstance(result));
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(constructed, 0);
    // Made by the test and not by the pool's factory; the pool accepts it all the same and
    // constructed is not touched.
    pool.Release(std::make_unique<Item>());
    EXPECT_TRUE(pool.TryGetInstance(result));
    EXPECT_NE(result, nullptr);
}

TEST_F(ObjectCachePoolTest, ReleasingNullNamesTheParameter) {
    auto pool = MakePool(4, false);
    try {
        pool.Release(nullptr);
        FAIL() << "null was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "obj");
    }
}

TEST_F(ObjectCachePoolTest, NonPositiveCacheSizeKeepsUpTo1024) {
    for (int cacheSize : {0, -1}) {
        ObjectCachePool<Item> pool(cacheSize);  // T's own constructor
        std::vector<std::unique_ptr<Item>> items;
        // All 1025 objects are out at the same time, one more than the bound, so exactly one
        // release must be refused.
        for (int i = 0; i < 1025; ++i) {
            items.push_back(pool.GetInstance());
        }
        int kept = 0;
        for (auto& item : items) {
            kept += pool.Release(std::move(item)) ? 1 : 0;
        }
        EXPECT_EQ(kept, 1024) << cacheSize;
        EXPECT_EQ(pool.InactiveCount(), 1024u) << cacheSize;
    }
}

TEST_F(ObjectCachePoolTest, CacheSizeCanBeLoweredLater) {
    auto pool = MakePool(8, false);
    pool.CacheSize_set(1);
    EXPECT_EQ(pool.CacheSize(), 1);
    // The old size of 8 would accept both objects; with 1 the second is refused.
    EXPECT_TRUE(pool.Release(std::make_unique<Item>()));
    EXPECT_FALSE(pool.Release(std::make_unique<Item>()));
    pool.ResetOnGet_set(true);
    EXPECT_TRUE(pool.ResetOnGet());
}

}  // namespace
