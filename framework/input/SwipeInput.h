// The swipe source over the engine's input state and main camera (see ISwipeInput).
// Start with `InputServiceCreator::CreateSwipe()`. Each handler list is an immutable list
// swapped atomically, so subscribing from another thread never races a `Tick`.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "framework/input/ISwipeInput.h"

namespace Quor::AInput {

class SwipeInput final : public ISwipeInput {
public:
    SwipeInput();

    Subscription onStarted_add(Handler handler) override { return Add(onStarted, std::move(handler)); }
    void onStarted_remove(Subscription subscription) override { Remove(onStarted, subscription); }
    Subscription onSwiping_add(Handler handler) override { return Add(onSwiping, std::move(handler)); }
    void onSwiping_remove(Subscription subscription) override { Remove(onSwiping, subscription); }
    Subscription onEnded_add(Handler handler) override { return Add(onEnded, std::move(handler)); }
    void onEnded_remove(Subscription subscription) override { Remove(onEnded, subscription); }

    /// Reads the primary pointer of `Engine::Input::Current()` and converts its screen position
    /// (depth 0) with the main camera of the running scene. Without a camera no event is raised.
    void Tick(float dt) override;

private:
    struct Entry {
        Subscription subscription;
        Handler handler;
    };
    using HandlerList = std::atomic<std::shared_ptr<const std::vector<Entry>>>;

    Subscription Add(HandlerList& list, Handler handler);
    void Remove(HandlerList& list, Subscription subscription);
    static void Raise(const HandlerList& list, const glm::vec3& point);

    HandlerList onStarted;
    HandlerList onSwiping;
    HandlerList onEnded;
    std::atomic<std::uint64_t> lastId_{0};
    bool warnedNoCamera_ = false;
};

}  // namespace Quor::AInput
