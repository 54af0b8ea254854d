// A scheduled piece of work that can be called off. Start with `ITaskService::After`.
// `Abort` is checked by the task's routine at its next step.
#pragma once

namespace Quor::Task {

class ITask {
public:
    virtual ~ITask() = default;
    virtual void Abort() = 0;
};

}  // namespace Quor::Task
