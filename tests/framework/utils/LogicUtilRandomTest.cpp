#include "framework/utils/LogicUtilRandom.h"

#include "framework/info/InfoKey.h"
#include "framework/utils/RandomUtil.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Quor::Utils::RandomUtil;
using Testing::ScriptedRandom;
namespace LogicUtil = Quor::Utils::LogicUtil;
using Candidates = std::vector<LogicUtil::Weighted<Quor::Info::InfoKey>>;

// The weights add up to 75, leaving 25 points that belong to no key.
const Candidates kOdds{{"common", 50.0f}, {"rare", 25.0f}};

struct PickRow {
    double u;
    const char* pick;
    const char* forcePick;
};

TEST(LogicUtilRandomPick, WeightsArePointsOutOfAHundred) {
    const PickRow rows[] = {{0.0, "common", "common"},
                            {0.5, "common", "common"},  // x = 50 is not above 50
                            {0.5001, "rare", "rare"},
                            {0.75, "rare", "rare"},     // 75 - 50 = 25 is not above 25
                            {0.76, "", "rare"}};        // past the sum: Null, or the last one
    for (const PickRow& row : rows) {
        // Each pick gets its own source, because a pick uses up the scripted value.
        ScriptedRandom pick{row.u};
        EXPECT_EQ(LogicUtil::RandomPick(kOdds, &pick).key, row.pick) << row.u;
        ScriptedRandom force{row.u};
        EXPECT_EQ(LogicUtil::RandomForcePick(kOdds, &force).key, row.forcePick) << row.u;
    }
}

TEST(LogicUtilRandomPick, DrawsBeforeLookingAtTheList) {
    ScriptedRandom rng{0.5};
    EXPECT_TRUE(LogicUtil::RandomPick(Candidates{}, &rng).IsNull());
    EXPECT_EQ(rng.draws(), 1);
}

TEST(LogicUtilRandomPick, NaNWeightIsChosenWhenReached) {
    const Candidates odds{{"a", 10.0f}, {"nan", std::numeric_limits<float>::quiet_NaN()}, {"b", 90.0f}};
    // x = 50 is above 10, leaving 40. Comparing 40 with NaN is false, so the walk stops there and
    // b is not reached.
    ScriptedRandom rng{0.5};
    EXPECT_EQ(LogicUtil::RandomPick(odds, &rng).key, "nan");
}

TEST(LogicUtilRandomForcePick, ShortListsLeaveASeededSourceUntouched) {
    // Two sources with the same seed: if either forced pick had drawn, the next values below would
    // differ.
    auto seeded = RandomUtil::CreateVB_RNG(5.0);
    auto reference = RandomUtil::CreateVB_RNG(5.0);
    EXPECT_EQ(LogicUtil::RandomForcePick(Candidates{{"only", 1.0f}}, seeded.get()).key, "only");
    EXPECT_TRUE(LogicUtil::RandomForcePick(Candidates{}, seeded.get()).IsNull());
    EXPECT_EQ(seeded->Next(), reference->Next());
}

}  // namespace
