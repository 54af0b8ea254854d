/*
 * Checks shuffling and random picking on lists. Scripted sources fix the draws so that exact swaps
 * and draw counts can be asserted, while a seeded source serves the statistical test. A further
 * test shows that omitting the source is the same as passing the standard one.
 */
#include "framework/utils/ListExRandom.h"

#include "engine/random/Random.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Quor::Utils::RandomUtil;
using Testing::ScriptedRandom;
namespace ListEx = Quor::Utils::ListEx;

TEST(ListExShuffle, ShortListsMakeNoDraw) {
    // The script is empty, since neither list should ask for a value.
    ScriptedRandom rng{};
    std::vector<int> empty;
    std::vector<int> one{4};
    ListEx::Shuffle(empty, &rng);
    ListEx::Shuffle(one, &rng);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{4});
    EXPECT_EQ(rng.draws(), 0);
}

TEST(ListExShuffle, WalksTheTailDownToPositionOne) {
    // With two items there is one draw: k = trunc(0.0 * 2) = 0, which swaps the pair.
    ScriptedRandom two{0.0};
    std::vector<std::string> pair{"a", "b"};
    ListEx::Shuffle(pair, &two);
    EXPECT_EQ(pair, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(two.draws(), 1);

    // k = 3 (keep d), k = 0 (swap a and c), k = 1 (keep b).
    ScriptedRandom four{0.9, 0.0, 0.5};
    // The range shrinks by one per draw: trunc(0.9 * 4) = 3, trunc(0.0 * 3) = 0, trunc(0.5 * 2) =
    // 1.
    std::array<char, 4> letters{'a', 'b', 'c', 'd'};
    ListEx::Shuffle(letters, &four);
    EXPECT_EQ(letters, (std::array<char, 4>{'c', 'b', 'a', 'd'}));
    EXPECT_TRUE(four.exhausted());
}

TEST(ListExShuffle, EveryPermutationIsEquallyLikely) {
    // The fixed seed makes the counts repeatable from run to run.
    auto rng = RandomUtil::CreateVB_RNG(6.0);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> items{1, 2, 3};
        ListEx::Shuffle(items, rng.get());
        ++counts[items];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [permutation, count] : counts) {
        // 6000 shuffles over 3! = 6 orders average 1000 each; the standard deviation is about 29,
        // so 120 is roughly four of them.
        EXPECT_NEAR(count, 1000, 120);
    }
}

TEST(ListExShuffle, NullSourceUsesTheStandardOne) {
    Engine::Random::InitState(40);
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    ListEx::Shuffle(first);
    // Restores the engine seed, so both shuffles start from the same state.
    Engine::Random::InitState(40);
    std::vector<int> second{1, 2, 3, 4, 5, 6, 7, 8};
    ListEx::Shuffle(second, &RandomUtil::Standard());
    EXPECT_EQ(first, second);
}

TEST(ListExRandom, EmptyGivesTheDefaultWithoutADraw) {
    ScriptedRandom rng{};
    EXPECT_EQ(ListEx::Random(std::vector<std::string>{}, &rng), "");
    EXPECT_EQ(ListEx::Random(std::vector<int>{}, &rng), 0);
    EXPECT_EQ(rng.draws(), 0);
}

TEST(ListExRandom, PicksTheDrawnIndex) {
    // Index is trunc(u * 4): 0.0 gives 0, 0.5 gives 2, and 0.99 gives trunc(3.96) = 3.
    ScriptedRandom rng{0.0, 0.5, 0.99};
    const std::vector<int> items{10, 20, 30, 40};
    EXPECT_EQ(ListEx::Random(items, &rng), 10);
    EXPECT_EQ(ListEx::Random(items, &rng), 30);
    EXPECT_EQ(ListEx::Random(items, &rng), 40);
}

}  // namespace
