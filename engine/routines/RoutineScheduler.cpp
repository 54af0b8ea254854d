/*
 * Runs routines cooperatively on the calling thread. Start records a routine and runs its first
 * step; Advance later resumes those whose wait is over. A co_await that suspends only writes its
 * condition into the routine's RoutineState, which Ready then checks. Finished records stay in the
 * list until the outermost Advance erases them, so indexes stay good while routines start and stop
 * one another.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Engine {

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    state->wait = wait;
    // Between frames the next frame is the current frame number, so a wait begun then already
    // ends in it; a wait begun inside a frame ends in a later one.
    const Time& time = state->scheduler->time();
    // Begun inside frame 7, waitFrame is 7 and Ready needs frame 8; begun between frames with the
    // count at 7, it is 6 and frame 7 is enough.
    state->waitFrame = time.inFrame() ? time.frameCount() : time.frameCount() - 1;
    state->deadline = state->scheduler->time().timeAsDouble() + seconds;
}

void Routine::HandleAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    state->wait = RoutineState::Wait::Routine;
    state->awaited = awaited;
}

// Starts the child under the parent's host, so StopAll for that host reaches both. Routine(child)
// takes back ownership of the bare handle that await_transform released, and Start moves it into
// the new record.
bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler& scheduler = *state->scheduler;
    Behaviour* host = state->hosted ? state->host.get() : nullptr;
    RoutineHandle handle = scheduler.Start(host, Routine(child));
    if (handle.done()) {
        return false;  // the child ended inside its first step: go straight on
    }
    state->wait = RoutineState::Wait::Routine;
    state->awaited = handle.state();
    return true;
}

// Handles may outlive the scheduler; marking their records finished makes them read as done.
RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_) {
        if (!state->finished) {
            state->finished = true;
            state->handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine) {
        throw std::invalid_argument("routine");
    }
    auto state = std::make_shared<RoutineState>();
    Routine::Handle handle = routine.Release();
    // The promise keeps a bare pointer, which the shared record in routines_ keeps valid. It must
    // be set before the first resume, because each awaiter copies it.
    handle.promise().state = state.get();
    state->handle = handle;
    state->scheduler = this;
    state->hosted = host != nullptr;
    state->host = host;
    routines_.push_back(state);
    if (host != nullptr) {
        auto& hosted = byHost_[host];
        // Advance erases only from routines_, so without this a host's list would grow with every
        // routine it starts.
        std::erase_if(hosted, [](const auto& each) { return each->finished; });
        hosted.push_back(state);
    }
    // Runs last, so that a Stop or StopAll made during the first step finds the routine already
    // registered.
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(RoutineState& state) {
    // The old wait is cleared before resuming, because the routine writes its next one while it
    // runs.
    state.wait = RoutineState::Wait::None;
    state.awaited.reset();
    state.resuming = true;
    state.handle.resume();
    state.resuming = false;
    // An uncaught exception also leads here, with the error stored in the record. A routine that
    // reaches its end counts as completed even if a stop was requested during that step.
    if (state.handle.done()) {
        state.ranToEnd = !state.error;
        Finish(state);
    } else if (state.stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) {
        return;
    }
    // Marked before the frame is destroyed: that runs the destructors of the routine's locals, and
    // one that calls Stop must not destroy the frame a second time.
    state.finished = true;
    state.awaited.reset();
    state.handle.destroy();
    if (state.error) {
        try {
            std::rethrow_exception(state.error);
        } catch (const std::exception& error) {
            Log::Error("Routines", "a routine failed: {0}", error.what());
        } catch (...) {
            Log::Error("Routines", "a routine failed with an unknown error");
        }
        state.error = nullptr;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    RoutineState* state = routine.state().get();
    if (state == nullptr || state->finished || state->scheduler != this) {
        return;
    }
    // Destroying a coroutine that is not suspended is undefined behaviour, so the stop is only
    // noted and Resume carries it out.
    if (state->resuming) {
        state->stopRequested = true;  // it stops at its next wait; its frame is still running
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
    const auto found = byHost_.find(&host);
    if (found == byHost_.end()) {
        return;
    }
    // Taken out first: a routine stopped here may be the one running, and Stop starts nothing.
    const std::vector<std::shared_ptr<RoutineState>> hosted = std::move(found->second);
    byHost_.erase(found);
    for (const auto& state : hosted) {
        if (!state->finished && state->host.get() == &host) {
            Stop(RoutineHandle(state));
        }
    }
}

bool RoutineScheduler::Ready(const RoutineState& state) const {
    switch (state.wait) {
        case RoutineState::Wait::None:
            return true;
        case RoutineState::Wait::Frame:
            return time_.frameCount() > state.waitFrame;
        case RoutineState::Wait::Seconds:
            // The frame test makes even a wait of zero seconds last until a later frame.
            return time_.frameCount() > state.waitFrame && time_.timeAsDouble() >= state.deadline;
        case RoutineState::Wait::Routine:
            return !state.awaited || state.awaited->finished;
    }
    return false;
}

void RoutineScheduler::Advance() {
    ++advancing_;
    const std::size_t count = routines_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the record, not the list's element, so it survives the list growing when the
        // routine starts others.
        RoutineState& state = *routines_[i];
        if (state.finished || state.resuming) {
            continue;
        }
        if (state.hosted && state.host.get() == nullptr) {
            Finish(state);  // host gone without telling us
            continue;
        }
        if (Ready(state)) {
            Resume(state);
        }
    }
    // A routine waiting for one that ended later in this pass goes on in this frame too.
    for (bool progressed = true; progressed;) {
        // Repeats until a pass resumes nothing. If A waits for B and B for C, listed in that
        // order, C's end lets B finish in the first pass and A go on in the second.
        progressed = false;
        for (std::size_t i = 0; i < count; ++i) {
            RoutineState& state = *routines_[i];
            if (!state.finished && !state.resuming && state.wait == RoutineState::Wait::Routine && Ready(state)) {
                Resume(state);
                progressed = true;
            }
        }
    }
    --advancing_;
    // A nested call leaves the erasing to the outermost one, whose loops still index the list.
    if (advancing_ == 0) {
        std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
    }
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& state) { return !state->finished; }));
}

}  // namespace Engine
