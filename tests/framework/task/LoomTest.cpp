/*
 * Tests the queue that carries actions to the main thread and the limited set of workers beside
 * it. Actions queued from any thread in these tests run when the fixture steps a frame, which lets
 * the tests fix their order exactly. Worker bodies run on other threads, so that test counts with
 * atomics and polls until they are finished.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/task/Loom.h"
#include "framework/task/details/ThreadTaskService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

using Quor::Task::Loom;

class LoomTest : public Testing::EngineFixture {
protected:
    std::vector<std::string> order;
};

TEST_F(LoomTest, ImmediateActionsRunInTheNextPassBeforeDueDelayedOnes) {
    Loom* loom = Loom::Current();
    ASSERT_NE(loom, nullptr);
    EXPECT_EQ(loom->name(), "Loom");
    // Only a delay of exactly zero counts as immediate here. A negative one goes with the delayed
    // actions, already due, and so runs after "zero" and "first" although it was queued before
    // them.
    loom->QueueOnMainThread([&] { order.push_back("delayed -1"); }, -1.0f);
    loom->QueueOnMainThread([&] { order.push_back("zero"); }, 0.0f);
    loom->QueueOnMainThread([&] {
        order.push_back("first");
        // Queued while a pass is running, so it waits for the next pass; the first Step must not
        // show it.
        Loom::Current()->QueueOnMainThread([&] { order.push_back("queued inside"); });
    });
    loom->QueueOnMainThread([&] { order.push_back("later"); }, 0.05f);
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "first", "delayed -1"}));
    Step();
    EXPECT_EQ(order.back(), "queued inside");
    RunFrames(3);
    EXPECT_EQ(order.back(), "later");
    EXPECT_EQ(order.size(), 5u);
}

TEST_F(LoomTest, AFailingActionIsLoggedAndThePassGoesOn) {
    Testing::LogRecorder log;
    Loom* loom = Loom::Current();
    // The exception must stay inside the pass, or "after" would not run.
    loom->QueueOnMainThread([] { throw std::runtime_error("bad action"); });
    loom->QueueOnMainThread([&] { order.push_back("after"); });
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "a queued action failed: bad action"));
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));
}

TEST_F(LoomTest, ActionsFromOtherThreadsReachTheMainThread) {
    Quor::Task::Details::ThreadTaskService service;
    EXPECT_NE(scene().Find("_Quor::Task::Loom"), nullptr);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 100; ++n) {
                // Adds 1 only when the action runs on the main thread, so 4 threads with 100
                // actions each must give 400.
                service.RunOnGameThread([&] { onMain += std::this_thread::get_id() == mainThread; });
            }
        });
    }
    // Joining first guarantees that everything is queued before the single Step.
    for (auto& thread : threads) thread.join();
    Step();
    EXPECT_EQ(onMain.load(), 400);
}

TEST_F(LoomTest, RunAsyncKeepsAtMostEightWorkers) {
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> finished{0};
    Testing::LogRecorder log;
    for (int i = 0; i < 20; ++i) {
        Loom::RunAsync([&] {
            const int now = ++running;
            int seen = peak.load();
            // Raises peak to now unless another worker has recorded more. A failed exchange
            // reloads seen with the current peak, so the loop ends once seen has reached now.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            // Holds the worker long enough for others to overlap with it; the check for a peak
            // above 1 depends on this.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --running;
            ++finished;
            throw std::runtime_error("worker error");  // swallowed, logged
        });
    }
    // Waiting for finished alone is not enough, since the error is thrown after the count and
    // logged later. The round limit keeps a stuck worker from hanging the test.
    for (int i = 0; i < 2000 && (finished < 20 || Loom::numThreads() > 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(finished.load(), 20);
    EXPECT_LE(peak.load(), Loom::maxThreads);
    EXPECT_GT(peak.load(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 20u);
}

TEST_F(LoomTest, ADisabledLoomIsNoLongerCurrentAndNotReplaced) {
    Loom* loom = Loom::Current();
    loom->enabled_set(false);
    // Current gives null here instead of creating a second Loom.
    EXPECT_EQ(Loom::Current(), nullptr);
}

}  // namespace
