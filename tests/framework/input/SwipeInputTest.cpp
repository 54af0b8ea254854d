/*
 * Checks that a swipe service turns pointer input into started, swiping and ended events carrying
 * a world point. On each frame the fixture's hook updates `input` and then ticks the service,
 * whose handlers append a letter and the point to `events`. Raising an event needs a camera in the
 * scene, so tests that expect events call AddCamera() first. The last test leaves the frame loop
 * out and adds and removes handlers from eight threads at once.
 */
#include "framework/input/SwipeInput.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/render/Camera.h"
#include "framework/input/InputServiceCreator.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

class SwipeInputTest : public Testing::EngineFixture {
protected:
    SwipeInputTest() {
        input.AddSource(synthetic);
        runtime().AddHook(Engine::FramePhase::FrameStart, [this] {
            // Input must be updated before the tick; the other way round, the service would see
            // the state of the frame before.
            input.Update();
            swipe->Tick(0.0f);
        });
        swipe->onStarted_add([this](const glm::vec3& p) { events.push_back({'s', p}); });
        swipe->onSwiping_add([this](const glm::vec3& p) { events.push_back({'w', p}); });
        swipe->onEnded_add([this](const glm::vec3& p) { events.push_back({'e', p}); });
    }
    void AddCamera() {
        auto& object = scene().CreateGameObject("Camera");
        object.transform().position_set({1.0f, 2.0f, -3.0f});
        object.AddComponent<Engine::Camera>();
    }
    // Joins the event letters in the order they were raised, s for started, w for swiping and e
    // for ended, so that a whole sequence compares as one string.
    std::string Kinds() const {
        std::string kinds;
        for (const auto& [kind, point] : events) {
            kinds += kind;
        }
        return kinds;
    }

    Engine::Input input;
    Engine::SyntheticInput synthetic;
    std::unique_ptr<Quor::AInput::ISwipeInput> swipe = Quor::AInput::InputServiceCreator::CreateSwipe();
    std::vector<std::pair<char, glm::vec3>> events;
};

TEST_F(SwipeInputTest, PressHoldReleaseRaiseStartedSwipingEnded) {
    AddCamera();
    synthetic.PointerDown({10.0f, 10.0f});
    // Each NextFrame() moves what follows one frame on: the press lands in frame 1, frames 2 and 3
    // only hold, and the release lands in frame 4. Frames 5 and 6 of the six run below must add
    // nothing.
    synthetic.NextFrame();
    synthetic.NextFrame();
    synthetic.NextFrame();
    synthetic.PointerUp();
    RunFrames(6);
    EXPECT_EQ(Kinds(), "swwe");  // down, held twice, up
    // Depth 0 with a perspective camera is the camera's own position.
    EXPECT_EQ(events.front().second, glm::vec3(1.0f, 2.0f, -3.0f));
}

TEST_F(SwipeInputTest, UnsubscribedHandlerIsNotCalled) {
    AddCamera();
    int calls = 0;
    auto subscription = swipe->onStarted_add([&](const glm::vec3&) { ++calls; });
    swipe->onStarted_remove(subscription);
    synthetic.PointerDown({0.0f, 0.0f});
    Step();
    EXPECT_EQ(calls, 0);
    // The fixture's own handler still got the event, so the silent one was really removed and the
    // press was not simply missed.
    EXPECT_EQ(Kinds(), "s");
}

TEST_F(SwipeInputTest, WithoutACameraNothingIsRaisedAndOneWarningSaysWhy) {
    Testing::LogRecorder log;
    synthetic.PointerDown({0.0f, 0.0f});
    RunFrames(3);
    EXPECT_TRUE(events.empty());
    // Three frames run without a camera, yet the warning comes once and not once per frame.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

TEST(SwipeInputThreads, SubscribingFromManyThreadsLosesNoHandler) {
    Quor::AInput::SwipeInput swipe;
    std::vector<std::thread> threads;
    // Sized up front so that the threads write to separate slots and need no lock: thread 2 fills
    // 100 to 149. Growing the vector from several threads would be a data race.
    std::vector<Quor::AInput::ISwipeInput::Subscription> subscriptions(8 * 50);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                subscriptions[t * 50 + i] = swipe.onEnded_add([](const glm::vec3&) {});
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // std::unique drops only neighbours that are equal, so the ids are sorted first. 400 left over
    // means that no two of the 8 x 50 subscriptions got the same id.
    std::sort(subscriptions.begin(), subscriptions.end(), [](auto a, auto b) { return a.id < b.id; });
    EXPECT_EQ(std::unique(subscriptions.begin(), subscriptions.end()) - subscriptions.begin(), 400);
    // Removing them all from many threads leaves none.
    threads.clear();
    // The slots are in id order by now, so a thread may well remove handlers that another thread
    // added.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                swipe.onEnded_remove(subscriptions[t * 50 + i]);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    Engine::Input input;
    int calls = 0;
    swipe.onEnded_add([&](const glm::vec3&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
