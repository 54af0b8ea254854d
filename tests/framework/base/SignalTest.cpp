/*
 * Subscribes listeners to a signal, fires it and compares the shared log with the expected calls.
 * A listener is either a member function bound to an object, removed by naming the same pair, or a
 * callable, removed by the token that Add returned. The later tests change the list from inside a
 * listener, where removal takes effect at once but an addition waits for the next firing.
 */
#include "framework/base/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quor::Base::Signal;

// Both test listeners write to the same log through this pointer, so the log shows the call order
// across objects.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // The cast to int keeps the entries short: a dt of 2 is logged as "a:2", not "a:2.000000".
    void OnTick(float dt) { log->push_back(name + ":" + std::to_string(static_cast<int>(dt))); }
    void OnOther(float) { log->push_back(name + ":other"); }
};

class SignalTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Signal<float> signal;
};

TEST_F(SignalTest, FiresListenersInTheOrderTheyWereAdded) {
    signal.Add<&Listener::OnTick>(&b);
    signal.Add<&Listener::OnTick>(&a);
    signal.Add([this](float) { log.push_back("free"); });
    signal.Fire(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2", "free"}));
}

TEST_F(SignalTest, RemovalMatchesBothObjectAndMethod) {
    signal.Add<&Listener::OnTick>(&a);
    signal.Add<&Listener::OnOther>(&a);
    signal.Add<&Listener::OnTick>(&b);

    EXPECT_FALSE(signal.Remove<&Listener::OnOther>(&b));  // b never added OnOther
    EXPECT_TRUE(signal.Remove<&Listener::OnTick>(&a));
    EXPECT_FALSE(signal.Remove<&Listener::OnTick>(&a));   // already gone

    signal.Fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:other", "b:1"}));
    EXPECT_EQ(signal.Count(), 2u);
}

// A base class that unsubscribes in its own destructor what a subclass subscribed.
struct Behaviour {
    explicit Behaviour(Signal<float>& s) : signal(s) {}
    // This runs after the Effect part is gone, when the object is only a Behaviour. The pair must
    // still match the one that Effect added, or the signal would keep a dangling pointer.
    virtual ~Behaviour() { signal.Remove<&Behaviour::Tick>(this); }
    void Tick(float) { ++ticks; }
    int Peek(float) const { return ticks; }
    Signal<float>& signal;
    int ticks = 0;
};
struct Effect : Behaviour {
    explicit Effect(Signal<float>& s) : Behaviour(s) { signal.Add<&Behaviour::Tick>(this); }
};

TEST_F(SignalTest, PairMatchesThroughBaseAndDerivedPointers) {
    {
        Effect effect(signal);
        signal.Fire(1);
        EXPECT_EQ(effect.ticks, 1);
        const Behaviour& viewer = effect;
        // A const method can be subscribed and removed through a pointer to const.
        signal.Add<&Behaviour::Peek>(&viewer);
        EXPECT_TRUE(signal.Remove<&Behaviour::Peek>(&viewer));
    }
    EXPECT_EQ(signal.Count(), 0u);
    signal.Fire(1);  // would reach the destroyed effect if removal had missed
}

// Adding does not merge duplicates, so each Add needs its own Remove.
TEST_F(SignalTest, AddedTwiceFiresTwiceAndEachRemovalTakesOne) {
    signal.Add<&Listener::OnTick>(&a);
    signal.Add<&Listener::OnTick>(&a);
    signal.Fire(1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(signal.Remove<&Listener::OnTick>(&a));
    log.clear();
    signal.Fire(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SignalTest, CallablesAreRemovedByTheirToken) {
    int first = 0;
    int second = 0;
    auto token1 = signal.Add([&](float) { ++first; });
    signal.Add([&](float) { ++second; });
    // A token is good for one removal; using it again returns false and leaves the second callable
    // in place.
    EXPECT_TRUE(signal.Remove(token1));
    EXPECT_FALSE(signal.Remove(token1));
    signal.Fire(0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SignalTest, ListenerAddedWhileFiringWaitsForTheNextFiring) {
    signal.Add([&](float) {
        log.push_back("adder");
        // The count is 1 only during the first firing. Without this check the second firing would
        // add the listener again.
        if (signal.Count() == 1) {
            signal.Add<&Listener::OnTick>(&a);
        }
    });
    signal.Fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    signal.Fire(3);
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "adder", "a:3"}));
}

// Listener b stands after the remover in the list and has not been reached yet, so it must be
// skipped in this same firing. Listener a behind it still gets its call.
TEST_F(SignalTest, ListenerRemovedWhileFiringIsNotCalledAgain) {
    // The first listener destroys the second one's owner, which unsubscribes at once.
    signal.Add([&](float) {
        log.push_back("killer");
        signal.Remove<&Listener::OnTick>(&b);
    });
    signal.Add<&Listener::OnTick>(&b);
    signal.Add<&Listener::OnTick>(&a);
    signal.Fire(1);
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "a:1"}));
    EXPECT_EQ(signal.Count(), 2u);
}

TEST_F(SignalTest, ListenerMayRemoveItselfAndSurviveAThrowingNeighbour) {
    // The token has to exist before the lambda that captures it by reference, because Add returns
    // its value only after the lambda has been built.
    Quor::Base::Signal<float>::Token self{};
    self = signal.Add([&](float) {
        log.push_back("once");
        signal.Remove(self);
    });
    signal.Add([](float) { throw std::runtime_error("boom"); });
    EXPECT_THROW(signal.Fire(1), std::runtime_error);
    // The throw must not leave the signal stuck mid-firing: removals and additions still settle.
    signal.Add<&Listener::OnTick>(&a);
    // The thrower and the new OnTick listener are left. The second firing throws before it reaches
    // OnTick, so the log still holds the single "once".
    EXPECT_EQ(signal.Count(), 2u);
    EXPECT_THROW(signal.Fire(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"once"}));
}

}  // namespace
