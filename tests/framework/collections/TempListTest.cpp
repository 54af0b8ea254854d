/*
 * Borrows pooled lists, returns them by dropping the handle, and reads identity, capacity and idle
 * count to see what the pool did. On return a list is emptied and its capacity cut to a bound,
 * which starts at 1024 bytes' worth of elements and shrinks the more often the list comes back.
 * Pools belong to the element type, and the collection interface borrows from the same pool as the
 * list itself. Because the tests look at exact counts and identities, the order of reset and the
 * next GetList matters.
 */
#include "framework/collections/TempList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "framework/collections/TempCollection.h"

namespace {

using Quor::Collections::TempCollection;
using Quor::Collections::TempList;

// Each test that reads pool state uses an element type of its own, so pools start empty.
template <int Tag, class Payload = float>
struct Element {
    Payload value{};
    friend bool operator==(const Element&, const Element&) = default;
};

TEST(TempList, TrimsReturnedListsToAShrinkingShareOf1024Bytes) {
    using E = Element<1>;  // four bytes: at most 256 slots
    static_assert(sizeof(E) == 4);
    auto list = TempList<E>::GetList(1000);
    ASSERT_GE(list->Capacity(), 1000u);
    const TempList<E>* identity = list.get();

    std::vector<std::size_t> capacities;  // after each return
    for (int returns = 1; returns <= 14; ++returns) {
        // The reset must come first: assigning straight away would call GetList while this list is
        // still out and fetch a second one.
        list.reset();
        list = TempList<E>::GetList();
        ASSERT_EQ(list.get(), identity) << "return " << returns;
        capacities.push_back(list->Capacity());
    }
    // With 1024 / 4 = 256 slots, the bound is 256 for two returns, 256 / 2 = 128 for three, 256 /
    // 3 = 85 for four and 256 / 4 = 64 for five, 14 returns in all.
    EXPECT_EQ(capacities, (std::vector<std::size_t>{256, 256, 128, 128, 128, 85, 85, 85, 85, 64, 64, 64, 64, 64}));
}

TEST(TempList, ListThatHadToBeTrimmedStartsAgainAtTheFullBound) {
    using E = Element<2>;
    auto list = TempList<E>::GetList(1000);
    list.reset();  // 256, fresh start
    list = TempList<E>::GetList();
    list.reset();  // second return at the full bound
    list = TempList<E>::GetList();
    list.reset();  // third: trimmed to 128
    list = TempList<E>::GetList(1000);
    list.reset();  // grew again: trimmed to 256 and back to the full bound
    list = TempList<E>::GetList();
    // Without the fresh start this fourth return would still be held to 128.
    EXPECT_EQ(list->Capacity(), 256u);
    list.reset();
    list = TempList<E>::GetList();
    // The restart counted as the first return at 256 and this is the second, so the cut to 128 is
    // not yet due.
    EXPECT_EQ(list->Capacity(), 256u);
}

TEST(TempList, BoundFollowsTheElementSize) {
    using Bytes = TempList<Element<3, char>>;
    using Doubles = TempList<Element<3, double>>;
    using Pointers = TempList<const int*>;
    // 5000 slots exceed all three bounds, so the return has to trim. Elements of 1 and 8 bytes end
    // up with 1024 / 1 = 1024 and 1024 / 8 = 128 slots.
    Bytes::GetList(5000).reset();
    Doubles::GetList(5000).reset();
    Pointers::GetList(5000).reset();
    EXPECT_EQ(Bytes::GetList()->Capacity(), 1024u);
    EXPECT_EQ(Doubles::GetList()->Capacity(), 128u);
    EXPECT_EQ(Pointers::GetList()->Capacity(), 1024u / sizeof(void*));
}

TEST(TempList, FullPoolDropsTheExtraList) {
    using E = Element<4>;
    std::vector<TempList<E>::Handle> lists;
    for (int i = 0; i < 1025; ++i) {
        lists.push_back(TempList<E>::GetList());
        lists.back()->Add(E{});
    }
    // All 1025 handles were alive together, so one of the returning lists finds no room.
    lists.clear();
    EXPECT_EQ(TempList<E>::Pool().InactiveCount(), 1024u);
    auto reused = TempList<E>::GetList();
    EXPECT_TRUE(reused->empty());
}

TEST(TempList, GetListWithCountRaisesAPooledCapacityToExactlyCount) {
    using E = Element<5>;
    auto list = TempList<E>::GetList();
    list->Add(E{1});
    const auto* identity = list.get();
    list.reset();
    list = TempList<E>::GetList(50);
    EXPECT_EQ(list.get(), identity);
    EXPECT_EQ(list->Capacity(), 50u);
    EXPECT_TRUE(list->empty());
    // 50 is below the 256-slot bound of a four-byte element, so this return leaves the capacity
    // alone.
    list.reset();
    list = TempList<E>::GetList(10);  // already large enough: kept as is
    EXPECT_EQ(list->Capacity(), 50u);
}

TEST(TempList, FilledFromASequenceInOrderWhetherPooledOrNew) {
    using E = Element<6, int>;
    const std::vector<E> source{{3}, {1}, {2}};
    const std::list<E> linked(source.begin(), source.end());
    auto fresh = TempList<E>::GetList(source);
    EXPECT_EQ(fresh->Items(), source);
    // Puts the list into the pool so that the next GetList fills a used one, this time from a
    // source without random access.
    fresh.reset();
    auto pooled = TempList<E>::GetList(linked);
    EXPECT_EQ(pooled->Items(), source);
    auto viaFactory = TempCollection::GetList(source);
    EXPECT_EQ(viaFactory->Items(), source);
}

TEST(TempList, RemoveAtShiftsTheRestAndRefusesAnIndexPastTheEnd) {
    using E = Element<10, int>;
    auto list = TempList<E>::GetList(std::vector<E>{{1}, {2}, {3}});
    list->RemoveAt(0);
    EXPECT_EQ(list->Items(), (std::vector<E>{{2}, {3}}));
    // Two elements are left, so 2 is the first index out of range, and the refused call changes
    // nothing.
    EXPECT_THROW(list->RemoveAt(2), std::out_of_range);
    EXPECT_EQ(list->Count(), 2u);
}

TEST(TempList, ReturnedListComesBackEmpty) {
    using E = Element<7, int>;
    auto list = TempCollection::GetList<E>();
    list->Add(E{1});
    list->Add(E{2});
    list.reset();
    EXPECT_EQ(TempList<E>::Pool().InactiveCount(), 1u);
    EXPECT_EQ(TempList<E>::GetList()->Count(), 0u);
}

TEST(TempList, CollectionInterfaceOperatesOnTheListAndReturnsIt) {
    using E = Element<8, int>;
    auto collection = TempCollection::GetCollection<E>();
    collection->Add(E{4});
    collection->Add(E{5});
    collection->Add(E{4});
    EXPECT_TRUE(collection->Contains(E{5}));
    // Remove takes out the first match only: {4, 5, 4} becomes {5, 4}.
    EXPECT_TRUE(collection->Remove(E{4}));
    EXPECT_FALSE(collection->Remove(E{9}));
    std::vector<E> copy(2);
    collection->CopyTo(copy);
    EXPECT_EQ(copy, (std::vector<E>{{5}, {4}}));
    // The target must have room for the whole list; one slot for two elements throws.
    std::vector<E> tooShort(1);
    EXPECT_THROW(collection->CopyTo(tooShort), std::length_error);
    int visited = 0;
    collection->ForEach([&](const E&) { ++visited; });
    EXPECT_EQ(visited, 2);
    // Dropping the handle of the interface puts the underlying list into TempList's own pool.
    collection.reset();
    EXPECT_EQ(TempList<E>::Pool().InactiveCount(), 1u);

    const std::vector<E> source{{1}, {2}};
    auto filled = TempCollection::GetCollection(source);
    EXPECT_EQ(filled->Count(), 2u);
    EXPECT_TRUE(filled->Contains(E{2}));
    EXPECT_EQ(TempList<E>::Pool().InactiveCount(), 0u);  // the pooled list was taken
}

TEST(TempList, ThreadsNeverShareABorrowedList) {
    using E = Element<9, int>;
    std::mutex mutex;
    std::set<const void*> borrowed;
    std::atomic<int> faults = 0;
    auto work = [&] {
        for (int i = 0; i < 2000; ++i) {
            auto list = TempList<E>::GetList();
            {
                std::lock_guard lock(mutex);
                faults += borrowed.insert(list.get()).second ? 0 : 1;
            }
            faults += list->empty() ? 0 : 1;
            list->Add(E{i});
            {
                std::lock_guard lock(mutex);
                // Must happen before the handle goes out of scope at the end of the iteration.
                // Once the list is back, another thread may borrow it and insert the same address
                // first.
                borrowed.erase(list.get());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(work);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(faults, 0);
    // Each of the eight threads holds one list at a time, so there is no cause to create more than
    // eight.
    EXPECT_LE(TempList<E>::Pool().InactiveCount(), 8u);
}

}  // namespace
