/*
 * Requests state changes and compares the reported from/to pairs with the expected ones. A request
 * passes through the overridable NotifyStateChange, and ValidateStateChange then applies the state
 * and calls the callback. Initialization always reports, while a later request for the current
 * state is reported unless the machine is told to ignore it.
 */
#include "framework/base/StateMachine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Quor::Base::StateMachine;

// None comes first and so has the value zero, which is the state a default-built machine starts
// in.
enum class Phase { None, Waiting, Playing, GameEnd };
using Change = std::pair<Phase, Phase>;

class StateMachineTest : public ::testing::Test {
protected:
    std::vector<Change> changes;
    // The callback writes into this fixture's changes, so a machine that holds it must not report
    // after the fixture is gone.
    StateMachine<Phase>::OnStateChanged Record() {
        return [this](Phase from, Phase to) { changes.emplace_back(from, to); };
    }
};

TEST_F(StateMachineTest, StartsAtTheZeroValueAndDefaultValueReportsNothing) {
    EXPECT_EQ(StateMachine<Phase>().current(), Phase::None);
    StateMachine<Phase> sm(Phase::Waiting);
    EXPECT_EQ(sm.current(), Phase::Waiting);
}

TEST_F(StateMachineTest, InitializeReportsEvenWhenTheStateDoesNotChange) {
    StateMachine<Phase> sm;
    // Ignoring equal states is switched on first to show that Initialize is not subject to it:
    // None to None is still reported.
    sm.SetIgnoreSameState(true);
    sm.Initialize(Phase::None, Record());
    EXPECT_EQ(changes, (std::vector<Change>{{Phase::None, Phase::None}}));

    changes.clear();
    // With a callback given, the constructor reports as well, coming from the zero value.
    StateMachine<Phase> withCallback(Phase::Waiting, Record());
    EXPECT_EQ(changes, (std::vector<Change>{{Phase::None, Phase::Waiting}}));
}

TEST_F(StateMachineTest, SameStateIsReportedUnlessIgnored) {
    StateMachine<Phase> sm(Phase::Playing);
    sm.SetCallback(Record());
    sm.RequireStateChange(Phase::Playing);
    EXPECT_EQ(changes, (std::vector<Change>{{Phase::Playing, Phase::Playing}}));

    sm.SetIgnoreSameState(true);
    sm.RequireStateChange(Phase::Playing);
    sm.RequireStateChange(Phase::GameEnd);
    EXPECT_EQ(changes, (std::vector<Change>{{Phase::Playing, Phase::Playing}, {Phase::Playing, Phase::GameEnd}}));
}

// The state is stored before the callback runs, so current() already equals the second argument.
// The nested request to Waiting is applied and reported before the outer RequireStateChange
// returns, which leaves Waiting as the final state.
TEST_F(StateMachineTest, CallbackSeesTheNewStateAndNestedChangesCompleteFirst) {
    StateMachine<Phase> sm;
    std::vector<Phase> seenInside;
    sm.SetCallback([&](Phase from, Phase to) {
        seenInside.push_back(sm.current());
        changes.emplace_back(from, to);
        // Only GameEnd asks for another change, so the recursion ends after one nested call.
        if (to == Phase::GameEnd) {
            sm.RequireStateChange(Phase::Waiting);
        }
    });
    sm.RequireStateChange(Phase::GameEnd);
    EXPECT_EQ(changes, (std::vector<Change>{{Phase::None, Phase::GameEnd}, {Phase::GameEnd, Phase::Waiting}}));
    EXPECT_EQ(seenInside, (std::vector<Phase>{Phase::GameEnd, Phase::Waiting}));
    EXPECT_EQ(sm.current(), Phase::Waiting);
}

TEST_F(StateMachineTest, EmptyCallbackStopsReporting) {
    StateMachine<Phase> sm(Phase::None, Record());
    sm.SetCallback({});
    sm.RequireStateChange(Phase::Playing);
    // The single entry is the None to None report made by the constructor.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(sm.current(), Phase::Playing);
}

// A subclass filters requests through the overridable hook.
class NoReturnToNone : public StateMachine<Phase> {
protected:
    // Returning without calling ValidateStateChange drops the request: the state stays as it was
    // and nothing is reported.
    void NotifyStateChange(Phase newstate) override {
        if (newstate != Phase::None) {
            ValidateStateChange(newstate);
        }
    }
};

TEST_F(StateMachineTest, SubclassHookDecidesWhichChangesAreApplied) {
    NoReturnToNone sm;
    sm.SetCallback(Record());
    sm.RequireStateChange(Phase::Playing);
    sm.RequireStateChange(Phase::None);
    EXPECT_EQ(sm.current(), Phase::Playing);
    EXPECT_EQ(changes, (std::vector<Change>{{Phase::None, Phase::Playing}}));
}

// For pointers equality means the same address. Both objects hold id 1, yet only the request for
// &a counts as the same state and is ignored.
TEST_F(StateMachineTest, ReferenceStatesCompareByTheStateTypesEquality) {
    struct State {
        int id;
    };
    State a{1};
    State b{1};
    StateMachine<const State*> sm(&a);
    sm.SetIgnoreSameState(true);
    int reports = 0;
    sm.SetCallback([&](const State*, const State*) { ++reports; });
    sm.RequireStateChange(&a);
    sm.RequireStateChange(&b);  // a different object, so a change
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(sm.current(), &b);
}

}  // namespace
