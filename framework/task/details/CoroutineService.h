// The routine service: starts and stops routines on the `CoroutineHelper`.
// Start with `ICoroutineService`; the composition root binds this as its implementation.
#pragma once

#include "framework/task/ICoroutineService.h"

namespace Quor::Task::Details {

class CoroutineService final : public ICoroutineService {
public:
    /// Makes sure the routine host exists.
    CoroutineService();
    Engine::RoutineHandle Start(Engine::Routine routine) override;
    void Stop(const Engine::RoutineHandle& routine) override;
    void StopAll() override;
};

}  // namespace Quor::Task::Details
