// A task that does nothing, for callers that must hold some task before a real one exists.
// Start with `ITaskService::nullTask()`.
#pragma once

#include "framework/task/ITask.h"

namespace Quor::Task {

class NullTask final : public ITask {
public:
    void Abort() override {}
};

}  // namespace Quor::Task
