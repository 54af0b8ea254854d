/*
 * Tests shuffling and random picking with a generator that returns scripted numbers, so each
 * expected order can be worked out by hand. A draw r among n candidates selects index trunc(r *
 * n), and the tests also check how many draws were used. Shuffle swaps in place, while Shuffled
 * and the counted PickRandom do their work only when walked, on a list borrowed from a pool.
 * Several tests watch that pool's idle count to see that borrowed lists come back. Where only the
 * contents or proportions matter, a seeded generator takes the place of the script.
 */
#include "framework/utils/ArrayUtilRandom.h"

#include "framework/collections/TempList.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <forward_list>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Quor::Collections::TempList;
using Quor::Utils::RandomUtil;
using Testing::ScriptedRandom;
namespace ArrayUtil = Quor::Utils::ArrayUtil;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Comparisons with NaN are false, so such a weight cannot pass as greater than zero.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An element type of its own, so the pool counts below see only this test's lists.
struct Token {
    int value = 0;
    friend bool operator==(const Token&, const Token&) = default;
};

// Falls by one while a list is borrowed and rises again when it is returned.
std::size_t IdleTokenLists() { return TempList<Token>::Pool().InactiveCount(); }

// Walks the range once from its beginning. For a lazy range this is the moment the draws are made,
// and calling it twice walks it twice.
std::vector<int> Collect(auto&& range) {
    std::vector<int> out;
    for (const auto& item : range) {
        out.push_back(item);
    }
    return out;
}

TEST(ArrayUtilShuffle, SwapsEachPositionWithAnyDrawnOne) {
    // i = 0 swaps with 2, i = 1 with 0, i = 2 with 2.
    ScriptedRandom rng{0.7, 0.0, 0.9};
    std::vector<char> items{'a', 'b', 'c'};
    // Each draw covers the whole list, not just the rest: trunc(0.7 * 3) = 2 gives c b a,
    // trunc(0.0 * 3) = 0 gives b c a, and trunc(0.9 * 3) = 2 leaves the last item in place.
    ArrayUtil::Shuffle(items, &rng);
    EXPECT_EQ(items, (std::vector<char>{'b', 'c', 'a'}));
    EXPECT_TRUE(rng.exhausted());  // n draws, not n - 1
}

TEST(ArrayUtilShuffle, ArraysSpansAndDeques) {
    ScriptedRandom rng{0.9, 0.9, 0.9, 0.9, 0.5, 0.5};
    int raw[2] = {1, 2};
    ArrayUtil::Shuffle(raw, &rng);  // 0 <-> 1, then 1 <-> 1
    EXPECT_EQ(raw[0], 2);
    std::deque<int> deque{1, 2};
    // A deque is indexable but not contiguous, so the shuffle cannot rely on a pointer to the
    // items. The draws are as for the array: trunc(0.9 * 2) = 1 both times.
    ArrayUtil::Shuffle(deque, &rng);
    EXPECT_EQ(deque, (std::deque<int>{2, 1}));
    std::vector<int> backing{5, 6};
    // The span is a temporary, but the swaps go through it into backing.
    ArrayUtil::Shuffle(std::span<int>(backing), &rng);
    EXPECT_EQ(backing, (std::vector<int>{6, 5}));  // 0 <-> 1, then 1 <-> 1
}

TEST(ArrayUtilShuffle, TwoDimensionalWalkRunsDownTheColumns) {
    // Flat k is [k mod 2][k div 2], so the flat order is 0, 3, 1, 4, 2, 5. Every draw picks
    // k = 1 (trunc(0.2 * 6)), so each position in turn swaps with flat position 1:
    // 3 0 1 4 2 5 -> (k = 1 stays) -> 3 1 0 4 2 5 -> 3 4 0 1 2 5 -> 3 2 0 1 4 5 -> 3 5 0 1 4 2.
    int grid[2][3] = {{0, 1, 2}, {3, 4, 5}};
    ScriptedRandom rng{0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
    ArrayUtil::Shuffle(grid, &rng);
    EXPECT_EQ(grid[0][0], 3);
    EXPECT_EQ(grid[1][0], 5);
    EXPECT_EQ(grid[0][1], 0);
    EXPECT_EQ(grid[1][1], 1);
    EXPECT_EQ(grid[0][2], 4);
    EXPECT_EQ(grid[1][2], 2);
    EXPECT_TRUE(rng.exhausted());
}

TEST(ArrayUtilShuffle, KeepsTheItems) {
    auto rng = RandomUtil::CreateVB_RNG(8.0);
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7};
    ArrayUtil::Shuffle(items, rng.get());
    // Multisets ignore order but keep duplicates, so a lost or repeated item would show.
    EXPECT_EQ(std::multiset<int>(items.begin(), items.end()),
              (std::multiset<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ArrayUtilShuffled, NothingHappensUntilWalked) {
    ScriptedRandom rng{0.0, 0.0, 0.0};
    const std::vector<int> items{1, 2, 3};
    auto lazy = ArrayUtil::Shuffled(items, &rng);
    EXPECT_EQ(rng.draws(), 0);
    EXPECT_EQ(Collect(lazy), (std::vector<int>{1, 2, 3}));
    // The last item still takes a draw although it is the only candidate left: three items, three
    // draws.
    EXPECT_EQ(rng.draws(), 3);
}

TEST(ArrayUtilShuffled, EachStepDrawsAmongTheItemsNotYetGiven) {
    // i = 0: j = 0 + trunc(0.9 * 4) = 3 -> 40; list[3] = list[0] -> {10, 20, 30, 10}
    // i = 1: j = 1 + trunc(0.0 * 3) = 1 -> 20
    // i = 2: j = 2 + trunc(0.6 * 2) = 3 -> 10; list[3] = 30
    // i = 3: j = 3 -> 30
    ScriptedRandom rng{0.9, 0.0, 0.6, 0.0};
    const std::vector<int> items{10, 20, 30, 40};
    EXPECT_EQ(Collect(ArrayUtil::Shuffled(items, &rng)), (std::vector<int>{40, 20, 10, 30}));
    EXPECT_EQ(items, (std::vector<int>{10, 20, 30, 40}));  // the source is not touched
}

TEST(ArrayUtilShuffled, EveryWalkStartsAfresh) {
    auto rng = RandomUtil::CreateVB_RNG(4.0);
    const std::list<int> items{1, 2, 3, 4, 5};
    auto lazy = ArrayUtil::Shuffled(items, rng.get());
    // Both walks must start from the source again; a walk that continued with the used-up list
    // would come out empty. The set and the size together show that each result is a full
    // permutation.
    const std::vector<int> first = Collect(lazy);
    const std::vector<int> second = Collect(lazy);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(std::set<int>(second.begin(), second.end()), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(second.size(), 5u);
}

TEST(ArrayUtilShuffled, KeepsATemporaryArgumentAlive) {
    ScriptedRandom rng{0.0, 0.0};
    // The vector would end with this statement, before the loop below reads it, so the lazy range
    // has to take it over. A range that kept only a reference would read freed strings.
    auto lazy = ArrayUtil::Shuffled(std::vector<std::string>{"x", "y"}, &rng);
    std::vector<std::string> out;
    for (const std::string& s : lazy) {
        out.push_back(s);
    }
    EXPECT_EQ(out, (std::vector<std::string>{"x", "y"}));
}

TEST(ArrayUtilShuffled, ReturnsItsListOnEveryPath) {
    const std::vector<Token> tokens{{1}, {2}, {3}};
    auto rng = RandomUtil::CreateVB_RNG(1.0);
    {
        // Puts at least one list into the pool, so that the borrowing below shows as a count one
        // lower and not as a newly made list.
        auto warmUp = ArrayUtil::Shuffled(tokens, rng.get());
        for (const Token& t : warmUp) {
            (void)t;
        }
    }
    const std::size_t idle = IdleTokenLists();
    ASSERT_GE(idle, 1u);
    {
        auto lazy = ArrayUtil::Shuffled(tokens, rng.get());
        // The list is taken by begin(), not by Shuffled; the single step afterwards leaves the
        // walk unfinished, so the return must come from destruction at the end of the scope.
        auto it = lazy.begin();  // borrowed
        EXPECT_EQ(IdleTokenLists(), idle - 1);
        ++it;
    }  // abandoned early
    EXPECT_EQ(IdleTokenLists(), idle);
    for (const Token& t : ArrayUtil::Shuffled(tokens, rng.get())) {
        (void)t;
    }
    EXPECT_EQ(IdleTokenLists(), idle);  // walked to the end
}

TEST(ArrayUtilPickRandom, CountedPicksAreDistinctAndLazy) {
    ScriptedRandom rng{0.5, 0.5};
    const std::vector<int> items{1, 2, 3, 4};
    auto picks = ArrayUtil::PickRandom(items, 2, &rng);
    EXPECT_EQ(rng.draws(), 0);
    // j = trunc(0.5 * 4) = 2 gives 3 and list[2] takes list[0]; then j = 1 + trunc(0.5 * 3) = 2
    // gives that 1.
    EXPECT_EQ(Collect(picks), (std::vector<int>{3, 1}));
    EXPECT_TRUE(rng.exhausted());  // no draw beyond the count
    // The script is empty because a count of zero must not ask for any number.
    ScriptedRandom none{};
    EXPECT_TRUE(Collect(ArrayUtil::PickRandom(items, 0, &none)).empty());
    auto many = RandomUtil::CreateVB_RNG(2.0);
    // A count above the size is cut to the size: 9 of 4 items gives 4.
    EXPECT_EQ(Collect(ArrayUtil::PickRandom(items, 9, many.get())).size(), 4u);
}

TEST(ArrayUtilPickRandom, SingleItemOrDefault) {
    ScriptedRandom rng{0.75};
    const std::vector<std::string> names{"a", "b", "c", "d"};
    // trunc(0.75 * 4) = 3 selects the last name.
    EXPECT_EQ(ArrayUtil::PickRandom(names, std::string("none"), &rng), "d");
    ScriptedRandom untouched{};
    EXPECT_EQ(ArrayUtil::PickRandom(std::vector<std::string>{}, std::string("none"), &untouched),
              "none");
    // Without a given default an empty list yields a value-initialised element, 0 for int.
    EXPECT_EQ(ArrayUtil::PickRandom(std::vector<int>{}, &untouched), 0);
    EXPECT_EQ(untouched.draws(), 0);
    // A sequence that is not indexable is buffered, then one draw picks.
    ScriptedRandom once{0.5};
    const std::forward_list<double> values{1.5, 2.5, 3.5, 4.5};
    // trunc(0.5 * 4) = 2 selects the third buffered value, 3.5.
    EXPECT_EQ(ArrayUtil::PickRandom(values, -1.0, &once), 3.5);
    EXPECT_EQ(once.draws(), 1);
    EXPECT_EQ(ArrayUtil::PickRandom(std::forward_list<double>{}, -1.0, &untouched), -1.0);
}

// An item with its weight. Value-initialised it has a null name, which the empty-list test uses to
// recognise the default.
struct Weighted {
    const char* name;
    float weight;
};

// Picks once with the scripted draws and returns the name, optionally reporting how many draws
// were used. The list must not be empty: the default item's null name cannot be turned into a
// string.
std::string PickWeighted(std::vector<Weighted> items, std::initializer_list<double> script,
                         int* draws = nullptr) {
    ScriptedRandom rng(script);
    const Weighted picked =
        ArrayUtil::PickRandom(items, [](const Weighted& w) { return w.weight; }, &rng);
    if (draws != nullptr) {
        *draws = rng.draws();
    }
    return picked.name;
}

TEST(ArrayUtilWeightedPick, ChoosesByShareOfTheSum) {
    // The weights 1 and 3 sum to 4, so a covers the draws up to 0.25 and b the rest. The upper
    // bound belongs to the item, which is why 0.25 still gives a and 0.26 gives b.
    EXPECT_EQ(PickWeighted({{"a", 1}, {"b", 3}}, {0.25}), "a");  // 0.25 <= 0.25
    EXPECT_EQ(PickWeighted({{"a", 1}, {"b", 3}}, {0.26}), "b");
    // Zero and negative weights are left out of the sum as well as the choice: with 2 + 2 = 4, a
    // reaches 0.5 and b takes 0.6. Counting -5 would make the sum negative.
    EXPECT_EQ(PickWeighted({{"a", 2}, {"z", 0}, {"n", -5}, {"b", 2}}, {0.6}), "b");
    // NaN is skipped in the same way; added in, it would turn the whole sum into NaN.
    EXPECT_EQ(PickWeighted({{"a", 1}, {"nan", kNaN}, {"b", 1}}, {0.75}), "b");
}

TEST(ArrayUtilWeightedPick, InfinityWinsWithoutADraw) {
    // Starts at -1 so that the 0 expected below must have been written by the helper. Of the two
    // infinite weights the first one wins.
    int draws = -1;
    EXPECT_EQ(PickWeighted({{"a", 5}, {"inf", kInf}, {"inf2", kInf}}, {}, &draws), "inf");
    EXPECT_EQ(draws, 0);
}

TEST(ArrayUtilWeightedPick, FallsBackWhenNoWeightTakesTheDraw) {
    // With no positive weight at all there are no shares to compare, and the first item is
    // returned.
    EXPECT_EQ(PickWeighted({{"first", 0}, {"second", 0}}, {0.5}), "first");
    EXPECT_EQ(PickWeighted({{"first", -1}, {"second", kNaN}}, {0.0}), "first");
    // r = 1 is above every running total below 1: the last positive weight is returned.
    EXPECT_EQ(PickWeighted({{"a", 1}, {"b", 1}, {"c", 1}, {"zero", 0}}, {1.0}), "c");
}

TEST(ArrayUtilWeightedPick, EmptyListGivesTheDefault) {
    ScriptedRandom rng{};
    const Weighted picked =
        ArrayUtil::PickRandom(std::vector<Weighted>{}, [](const Weighted& w) { return w.weight; }, &rng);
    EXPECT_EQ(picked.name, nullptr);
    EXPECT_EQ(rng.draws(), 0);
}

TEST(ArrayUtilWeightedPick, ProportionsOverManyDraws) {
    auto rng = RandomUtil::CreateVB_RNG(9.0);
    const std::list<int> items{1, 2, 3};  // not indexable: buffered first
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        ++counts[ArrayUtil::PickRandom(items, [](int v) { return static_cast<float>(v); }, rng.get())];
    }
    // The weights 1, 2 and 3 sum to 6, so 6000 draws should give about 1000, 2000 and 3000. The
    // standard deviations are roughly 29, 37 and 39, which leaves each tolerance more than three
    // of them wide.
    EXPECT_NEAR(counts[1], 1000, 100);
    EXPECT_NEAR(counts[2], 2000, 150);
    EXPECT_NEAR(counts[3], 3000, 150);
}

TEST(ArrayUtilWeightedPick, ReturnsItsWeightListWhenThePredicateThrows) {
    const std::vector<int> items{1, 2};
    ScriptedRandom rng{0.5};
    (void)ArrayUtil::PickRandom(items, [](int v) { return static_cast<float>(v); }, &rng);
    // The pick above has left its weight list in the pool, so the count starts from at least one.
    const std::size_t idle = TempList<float>::Pool().InactiveCount();
    ASSERT_GE(idle, 1u);
    // Fails on the second item, after one weight has already been handed over.
    const auto failing = [](int v) -> float {
        if (v == 2) {
            throw std::runtime_error("weight unavailable");
        }
        return 1.0f;
    };
    EXPECT_THROW(ArrayUtil::PickRandom(items, failing, &rng), std::runtime_error);
    // An unchanged count shows that the list went back while the exception was passing through.
    EXPECT_EQ(TempList<float>::Pool().InactiveCount(), idle);
}

}  // namespace
