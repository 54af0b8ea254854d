// A holder of one current state that reports every accepted change to one callback.
// Start with `RequireStateChange`; subclasses may override `NotifyStateChange` to filter changes.
//
//   StateMachine<Phase> sm(Phase::None, [](Phase from, Phase to) { ... });
//   sm.RequireStateChange(Phase::Playing);   // callback(None, Playing), current() is already Playing
//
// No transition table is enforced: any state may follow any other. A callback that requests
// another change nests; the inner change and its callback complete first.
#pragma once

#include <functional>
#include <utility>

namespace Quor::Base {

template <class T>
class StateMachine {
public:
    /// Called with (old state, new state) after `current` has changed.
    using OnStateChanged = std::function<void(T oldstate, T newstate)>;

    StateMachine() = default;
    /// Starts in `defaultValue`; nothing is reported.
    explicit StateMachine(T defaultValue) : current_(std::move(defaultValue)) {}
    /// Runs `Initialize(defaultValue, callback)`.
    StateMachine(T defaultValue, OnStateChanged callback) {
        Initialize(std::move(defaultValue), std::move(callback));
    }
    virtual ~StateMachine() = default;

    StateMachine(const StateMachine&) = default;
    StateMachine& operator=(const StateMachine&) = default;

    /// Sets `current` to `defaultValue`, installs `callback` and reports (old, new) to it, even
    /// when they are equal: `ignoreSameState` does not apply here.
    void Initialize(T defaultValue, OnStateChanged callback) {
        T old = std::exchange(current_, std::move(defaultValue));
        SetCallback(std::move(callback));
        Report(old, current_);
    }

    /// Replaces the callback; an empty one stops reporting.
    void SetCallback(OnStateChanged callback) { onStateChanged_ = std::move(callback); }

    /// When true, a request to change to the current state is dropped silently.
    void SetIgnoreSameState(bool ignore) { ignoreSameState_ = ignore; }
    bool ignoreSameState() const { return ignoreSameState_; }

    const T& current() const { return current_; }

    /// The public way to change state.
    void RequireStateChange(T newstate) { NotifyStateChange(std::move(newstate)); }

protected:
    /// Hook for subclasses; the base version accepts the change through `ValidateStateChange`.
    virtual void NotifyStateChange(T newstate) { ValidateStateChange(std::move(newstate)); }

    /// Applies the change and reports it, unless it is to the current state and those are ignored.
    void ValidateStateChange(T newstate) {
        if (ignoreSameState_ && newstate == current_) {
            return;
        }
        T old = std::exchange(current_, std::move(newstate));
        Report(old, current_);
    }

private:
    // By value: nested changes from inside the callback overwrite `current_`.
    void Report(T oldstate, T newstate) {
        if (!onStateChanged_) {
            return;
        }
        OnStateChanged callback = onStateChanged_;  // the callback may replace itself
        callback(std::move(oldstate), std::move(newstate));
    }

    T current_{};
    OnStateChanged onStateChanged_;
    bool ignoreSameState_ = false;
};

}  // namespace Quor::Base
