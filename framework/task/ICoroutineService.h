// Starts and stops routines on the task layer's host object. Start with `Start(routine)`.
#pragma once

#include "engine/routines/Routine.h"

namespace Quor::Task {

class ICoroutineService {
public:
    virtual ~ICoroutineService() = default;
    /// Starts `routine` (its first step runs at once). std::invalid_argument for an empty one.
    virtual Engine::RoutineHandle Start(Engine::Routine routine) = 0;
    virtual void Stop(const Engine::RoutineHandle& routine) = 0;
    /// Stops every routine of the host object, those of running tasks included.
    virtual void StopAll() = 0;
};

}  // namespace Quor::Task
