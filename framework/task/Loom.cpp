#include "framework/task/Loom.h"

#include <chrono>
#include <exception>
#include <thread>

#include "engine/platform/WorkerThreads.h"

namespace Quor::Task {

namespace {
constexpr const char* kTag = "Loom";

// Runs `action`, logging instead of passing on what it throws; `kind` names it in the log
// ("queued", "worker").
void RunGuarded(const std::function<void()>& action, const char* kind) {
    try {
        action();
    } catch (const std::exception& error) {
        Engine::Log::Error(kTag, "a {0} action failed: {1}", kind, error.what());
    } catch (...) {
        Engine::Log::Error(kTag, "a {0} action failed with an unknown error", kind);
    }
}
}  // namespace

void Loom::SetUp() {
    if (!Engine::Runtime::HasCurrent()) {
        return;
    }
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Creation happens once per engine id. After `OnDisable` clears `current_`, the id still
    // matches, so `Current` returns null instead of making a second object.
    if (initializedEngine_ != runtime.id()) {
        initializedEngine_ = runtime.id();
        current_ = runtime.scene().CreateGameObject("Loom").AddComponent<Loom>();
    }
}

Loom* Loom::Current() {
    SetUp();
    return current_.get();
}

void Loom::Awake() {
    current_ = this;
    initializedEngine_ = Engine::Runtime::Current().id();
}

void Loom::OnDisable() {
    if (current_.get() == this) {
        current_.reset();
    }
}

void Loom::QueueOnMainThread(std::function<void()> action) {
    std::lock_guard lock(actionsLock_);
    _actions.push_back(std::move(action));
}

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    if (time == 0.0f) {
        QueueOnMainThread(std::move(action));
        return;
    }
    // The due time is absolute: queued at game time 10 with `time` 2.5, the action is stored with
    // 12.5.
    const float due = Engine::Runtime::Current().time().time() + time;
    std::lock_guard lock(delayedLock_);
    _delayed.push_back({due, std::move(action)});
}

void Loom::RunAsync(std::function<void()> a) {
    SetUp();
    if constexpr (!Engine::WorkerThreads::kAvailable) {
        // No threads to hand it to (a browser page): the work runs at the main thread's next update.
        if (Loom* loom = Current()) {
            loom->QueueOnMainThread([a = std::move(a)] {
                if (a) {
                    RunGuarded(a, "worker");
                }
            });
        }
        return;
    }
    while (numThreads_.load() >= maxThreads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ++numThreads_;
    std::thread([a = std::move(a)] {
        if (a) {
            RunGuarded(a, "worker");
        }
        --numThreads_;
    }).detach();
}

void Loom::Update() {
    {
        std::lock_guard lock(actionsLock_);
        _currentActions.clear();
        // Swapping keeps the lock short. An action may queue another without deadlock; that one
        // lands in `_actions` and runs in the next pass.
        _currentActions.swap(_actions);
    }
    for (const auto& action : _currentActions) {
        if (action) {
            RunGuarded(action, "queued");
        }
    }
    _currentActions.clear();

    const float now = time().time();
    {
        std::lock_guard lock(delayedLock_);
        _currentDelayed.clear();
        std::erase_if(_delayed, [&](DelayedQueueItem& item) {
            if (item.time <= now) {
                _currentDelayed.push_back(std::move(item));
                return true;
            }
            return false;
        });
    }
    for (const auto& item : _currentDelayed) {
        if (item.action) {
            RunGuarded(item.action, "queued");
        }
    }
    _currentDelayed.clear();
}

}  // namespace Quor::Task
