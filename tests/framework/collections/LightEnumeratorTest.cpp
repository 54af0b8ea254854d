/*
 * Walks vectors, linked lists and sets through one enumerator, where MoveNext must return true
 * before Current holds an item. Sequences flagged ByIndex are read by position, so changes made
 * during the walk are seen, while the others follow the container's own order. After the end or
 * after Dispose, Current yields a default value.
 */
#include "framework/collections/LightEnumerator.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "framework/collections/TempList.h"

namespace {

using Quor::Collections::LightEnumerator;

template <class Sequence>
std::vector<typename LightEnumerator<Sequence>::value_type> Walk(Sequence& sequence) {
    std::vector<typename LightEnumerator<Sequence>::value_type> seen;
    auto e = LightEnumerator<Sequence>::Create(sequence);
    while (e.MoveNext()) {
        seen.push_back(e.Current());
    }
    return seen;
}

// Fixes at compile time which way of walking each container gets; std::list has no access by
// index.
static_assert(LightEnumerator<std::vector<int>>::ByIndex);
static_assert(LightEnumerator<Quor::Collections::TempList<int>>::ByIndex);
static_assert(!LightEnumerator<std::list<int>>::ByIndex);

TEST(LightEnumerator, EmptyListEndsAtOnce) {
    std::vector<int> empty;
    LightEnumerator e(empty);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), 0);
}

TEST(LightEnumerator, PlainSequencesYieldTheirOwnOrder) {
    std::list<std::string> linked{"c", "a", "b"};
    std::set<int> ordered{5, 1, 3};
    EXPECT_EQ(Walk(linked), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Walk(ordered), (std::vector<int>{1, 3, 5}));
}

TEST(LightEnumerator, ListIsReadLiveByPosition) {
    // Once 1 is erased the vector is {2, 3}, and the next position, 1, holds 3. Appending 4 then
    // makes {2, 3, 4}, so position 2 yields 4 before the walk ends.
    std::vector<int> values{1, 2, 3};
    LightEnumerator e(values);
    std::vector<int> seen;
    while (e.MoveNext()) {
        seen.push_back(e.Current());
        if (e.Current() == 1) {
            values.erase(values.begin());  // shifts the rest: 2 is skipped
        }
        if (e.Current() == 3) {
            values.push_back(4);  // appended during the walk: visited
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
}

TEST(LightEnumerator, EndAndDisposeResetTheCurrentItem) {
    std::vector<std::string> values{"x"};
    LightEnumerator e(values);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), "x");
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), "");

    LightEnumerator disposed(values);
    ASSERT_TRUE(disposed.MoveNext());
    disposed.Dispose();
    EXPECT_EQ(disposed.Current(), "");
    EXPECT_FALSE(disposed.MoveNext());
    // Disposal is final: MoveNext merely reports the end, but Reset throws.
    EXPECT_THROW(disposed.Reset(), std::logic_error);
}

TEST(LightEnumerator, CopiesWalkIndependently) {
    std::list<int> linked{1, 2};
    LightEnumerator a(linked);
    ASSERT_TRUE(a.MoveNext());
    // The copy takes over a's position on 1, and from here on moving one leaves the other where it
    // is.
    LightEnumerator b = a;
    ASSERT_TRUE(a.MoveNext());
    EXPECT_EQ(a.Current(), 2);
    EXPECT_EQ(b.Current(), 1);
    ASSERT_TRUE(b.MoveNext());
    EXPECT_EQ(b.Current(), 2);
}

}  // namespace
