/*
 * Exercises a cache of short arrays by borrowing one, handing it back and comparing storage
 * addresses on the next request. Temp fills an array with its arguments, and ReleaseTemp takes the
 * storage back when the length is one the cache keeps. Eight threads then borrow and return at the
 * same time, with a set of held addresses to reveal sharing.
 */
#include "framework/collections/ArrayCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Quor::Collections::ArrayCache;

// Each test uses an element type of its own, so the cache starts empty.
template <int Tag>
struct Value {
    int v = 0;
    Value() = default;
    Value(int value) : v(value) {}  // NOLINT: lets Temp take plain numbers
    friend bool operator==(const Value&, const Value&) = default;
};

TEST(ArrayCache, ReleasedArrayIsReusedForTheNextOfItsLength) {
    using Cache = ArrayCache<Value<1>>;
    auto first = Cache::Temp(1, 2);
    auto second = Cache::Temp(3, 4);
    EXPECT_NE(first.data(), second.data());
    // Taken before the release, which empties first and with it the way to reach the address.
    const auto* storage = first.data();
    Cache::ReleaseTemp(first);
    EXPECT_TRUE(first.empty());
    auto single = Cache::Temp(9);  // another length: not this array
    EXPECT_NE(single.data(), storage);
    auto third = Cache::Temp(5, 6);
    EXPECT_EQ(third.data(), storage);
    EXPECT_EQ(third, (std::vector<Value<1>>{5, 6}));
}

TEST(ArrayCache, EachLengthFromOneToFourIsCached) {
    using Cache = ArrayCache<std::string>;
    std::vector<std::vector<std::string>> arrays{Cache::Temp("a"), Cache::Temp("a", "b"), Cache::Temp("a", "b", "c"),
                                                 Cache::Temp("a", "b", "c", "d")};
    std::vector<const std::string*> storage;
    for (auto& array : arrays) {
        storage.push_back(array.data());
        Cache::ReleaseTemp(array);
    }
    auto four = Cache::Temp("w", "x", "y", "z");
    auto one = Cache::Temp("q");
    // storage is indexed by length minus one, so storage[3] belongs to the four-element array.
    EXPECT_EQ(four.data(), storage[3]);
    EXPECT_EQ(one.data(), storage[0]);
    EXPECT_EQ(four, (std::vector<std::string>{"w", "x", "y", "z"}));
}

TEST(ArrayCache, LongerArrayIsClearedAndNotKept) {
    using Cache = ArrayCache<Value<2>>;
    std::vector<Value<2>> five{1, 2, 3, 4, 5};
    Cache::ReleaseTemp(five);
    // Length 5 is over the cached range: the vector stays with its owner at full length, with its
    // elements set back to 0.
    EXPECT_EQ(five, std::vector<Value<2>>(5));
    // An array that did not come from Temp can be released too; its 7 and 8 must not show through
    // in the next pair.
    std::vector<Value<2>> two{7, 8};
    Cache::ReleaseTemp(two);
    auto reused = Cache::Temp(1, 2);
    EXPECT_EQ(reused, (std::vector<Value<2>>{1, 2}));
}

TEST(ArrayCache, ThreadsNeverShareAnArray) {
    using Cache = ArrayCache<Value<3>>;
    std::mutex mutex;
    std::set<const void*> held;
    std::atomic<int> faults = 0;
    auto work = [&](int seed) {
        for (int i = 0; i < 5000; ++i) {
            auto array = Cache::Temp(seed, i);
            {
                std::lock_guard lock(mutex);
                faults += held.insert(array.data()).second ? 0 : 1;
            }
            // Seeds differ between threads, so a write by another thread into this array would
            // show up as a mismatch.
            faults += array == std::vector<Value<3>>{seed, i} ? 0 : 1;
            {
                std::lock_guard lock(mutex);
                // The address must leave the set before the release. Afterwards another thread
                // could get the same storage and insert it first, which would count as a fault.
                held.erase(array.data());
            }
            Cache::ReleaseTemp(array);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(work, t);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(faults, 0);
}

TEST(ArrayCache, EmptyIsOneSharedArray) {
    EXPECT_EQ(&ArrayCache<int>::Empty(), &ArrayCache<int>::Empty());
    EXPECT_TRUE(ArrayCache<int>::Empty().empty());
}

}  // namespace
