// Routines: C++20 coroutines the engine advances once per frame, after the frame updates.
// Start with a function returning `Engine::Routine` and `Behaviour::StartRoutine`:
//
//   Engine::Routine Blink(Engine::GameObject& lamp) {
//       for (;;) {
//           lamp.SetActive(!lamp.activeSelf());
//           co_await Engine::WaitSeconds{0.5f};   // game time; ends on the first frame at or after
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(lamp));  // the first step runs inside StartRoutine
//
// Inside a routine: `co_await Engine::NextFrame{}` waits one frame; `co_await WaitSeconds{s}`
// waits s seconds of game time (never ending in the frame it began); `co_await handle` waits
// until another routine ended; `co_await SomeRoutine()` starts it on the same host and waits
// for it. A routine that throws is logged and ends.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/WeakRef.h"

namespace Engine {

class Behaviour;
class RoutineScheduler;
class Routine;

/// Wait one frame.
struct NextFrame {};
/// Wait this many seconds of game time.
struct WaitSeconds {
    float seconds = 0.0f;
};

/// The scheduler's record of one started routine.
struct RoutineState {
    enum class Wait { None, Frame, Seconds, Routine };

    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;
    WeakRef<Behaviour> host;
    bool hosted = false;  // started by a behaviour (stops with it)
    Wait wait = Wait::None;
    int waitFrame = 0;
    double deadline = 0.0;
    std::shared_ptr<RoutineState> awaited;
    std::exception_ptr error;
    bool finished = false;      // ended by itself or stopped
    bool ranToEnd = false;      // ended by itself
    bool resuming = false;
    bool stopRequested = false;
};

/// A started routine; copies refer to the same one. An empty handle reads as done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    /// True once the routine ended (by itself or stopped), and for an empty handle.
    bool done() const { return !state_ || state_->finished; }
    /// True while the routine has steps left.
    bool running() const { return state_ && !state_->finished; }
    /// True when the routine reached its end by itself (not stopped).
    bool completed() const { return state_ && state_->ranToEnd; }
    bool empty() const { return !state_; }
    /// The scheduler's record (shared by every copy of the handle).
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

private:
    friend class RoutineScheduler;
    friend class Routine;
    std::shared_ptr<RoutineState> state_;
};

/// The return type of a routine function. Created suspended; nothing runs until started.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineState* state;
        RoutineState::Wait wait;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct HandleAwaiter {
        RoutineState* state;
        std::shared_ptr<RoutineState> awaited;
        bool await_ready() const noexcept { return !awaited || awaited->finished; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        RoutineState* state;
        Handle child;
        std::shared_ptr<RoutineState> started;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            if (state != nullptr) {
                state->error = std::current_exception();
            }
        }
        WaitAwaiter await_transform(NextFrame) { return {state, RoutineState::Wait::Frame, 0.0}; }
        WaitAwaiter await_transform(WaitSeconds wait) { return {state, RoutineState::Wait::Seconds, wait.seconds}; }
        HandleAwaiter await_transform(const RoutineHandle& other) { return {state, other.state()}; }
        ChildAwaiter await_transform(Routine&& child) { return {state, child.Release(), {}}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// False for a default-constructed or already started routine.
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace Engine
