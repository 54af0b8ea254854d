// The hand-over point from any thread to the main thread, and a small pool of workers (at most
// `maxThreads` at once). Start with `Loom::Current()->QueueOnMainThread(action)` and `RunAsync`.
// Queued actions run in the Loom's frame update; one that throws is logged and the pass goes on.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/base/SingletonMono.h"

namespace Quor::Task {

class Loom : public Base::SingletonMono<Loom> {
public:
    static constexpr int maxThreads = 8;

    struct DelayedQueueItem {
        float time = 0.0f;  ///< game time since start at which the action is due
        std::function<void()> action;
    };

    /// The live Loom, creating an object "Loom" carrying one when this engine has none yet.
    static Loom* Current();
    /// Runs `action` on the main thread in the next pass. Any thread may call this.
    void QueueOnMainThread(std::function<void()> action);
    /// Runs `action` in the first pass at or after `time` seconds from now (0: the next pass).
    void QueueOnMainThread(std::function<void()> action, float time);
    /// Runs `a` on a worker thread, waiting (1 ms at a time) while `maxThreads` are busy. An
    /// error of `a` is logged, never passed on.
    static void RunAsync(std::function<void()> a);
    /// Workers running now.
    static int numThreads() { return numThreads_.load(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    static void SetUp();

    static inline std::atomic<int> numThreads_{0};
    static inline std::uint64_t initializedEngine_ = 0;  // engine id once set up
    static inline Engine::WeakRef<Loom> current_;

    std::mutex actionsLock_;
    std::vector<std::function<void()>> _actions;
    std::mutex delayedLock_;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<std::function<void()>> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace Quor::Task
