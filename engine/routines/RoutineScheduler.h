// The engine's routine scheduler: starts routines, advances them once per frame, stops them
// with their host. Start with `Behaviour::StartRoutine`; this class is what it calls.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine`, hosted by `host` (nullptr: hosted by the engine), and runs its first
    /// step before returning. std::invalid_argument ("routine") for an empty routine.
    RoutineHandle Start(Behaviour* host, Routine routine);
    /// Stops the routine; it does not resume again. Ended or empty handles are ignored.
    void Stop(const RoutineHandle& routine);
    /// Stops every routine hosted by `host`.
    void StopAll(const Behaviour& host);
    /// Resumes every routine whose wait is over; the runtime calls this once per frame.
    void Advance();
    /// Routines started and not yet ended.
    std::size_t runningCount() const;
    const Time& time() const { return time_; }

private:
    friend class Routine;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool Ready(const RoutineState& state) const;

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    /// The routines each host started, so stopping a host's routines does not walk them all.
    std::unordered_map<const Behaviour*, std::vector<std::shared_ptr<RoutineState>>> byHost_;
    int advancing_ = 0;
};

}  // namespace Engine
