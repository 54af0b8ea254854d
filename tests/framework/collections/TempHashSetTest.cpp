/*
 * Covers a pooled hash set that drops duplicates when filled and goes back to its pool, emptied,
 * when its handle is reset.
 */
#include "framework/collections/TempHashSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "framework/collections/TempCollection.h"

namespace {

using Quor::Collections::TempCollection;
using Quor::Collections::TempHashSet;

TEST(TempHashSet, FilledFromASequenceWithoutDuplicates) {
    const std::list<std::string> names{"b", "a", "b", "c"};
    auto set = TempCollection::GetSet(names);
    EXPECT_EQ(set->Count(), 3u);
    EXPECT_TRUE(set->Contains("a"));
    EXPECT_FALSE(set->Insert("a"));
    EXPECT_TRUE(set->Remove("a"));
    EXPECT_FALSE(set->Contains("a"));
    // b and c are left after removing a. A hash set promises no order, so the copy is sorted
    // before comparing.
    std::vector<std::string> copy(2);
    set->CopyTo(copy);
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, (std::vector<std::string>{"b", "c"}));
}

TEST(TempHashSet, ReturnedSetIsReusedEmpty) {
    using Set = TempHashSet<long>;
    auto set = Set::GetSet();
    for (long i = 0; i < 100; ++i) {
        set->Add(i);
    }
    const auto* identity = set.get();
    // The count is compared as a difference, so sets already idle in this pool would not matter.
    const auto before = Set::Pool().InactiveCount();
    set.reset();
    EXPECT_EQ(Set::Pool().InactiveCount(), before + 1);
    auto again = Set::GetSet(std::vector<long>{7});
    EXPECT_EQ(again.get(), identity);
    // Same object as before, yet its 100 former values are gone and just the 7 counts.
    EXPECT_EQ(again->Count(), 1u);
    EXPECT_TRUE(again->Contains(7));
}

}  // namespace
