// The task service over `Run`: delays and repeats hosted by the `CoroutineHelper`.
// Start with `ITaskService`; the composition root binds this as its single implementation.
#pragma once

#include "framework/task/ITaskService.h"
#include "framework/task/NullTask.h"

namespace Quor::Task::Details {

class TaskService final : public ITaskService {
public:
    /// Makes sure the routine host exists.
    TaskService();
    std::shared_ptr<ITask> nullTask() const override { return nullTask_; }
    std::shared_ptr<ITask> After(float delay, std::function<void()> action) override;
    std::shared_ptr<ITask> Every(float initialDelay, float delay, std::function<void(float)> action) override;
    std::shared_ptr<ITask> Every(float delay, std::function<void(float)> action) override;

private:
    static inline const std::shared_ptr<ITask> nullTask_ = std::make_shared<NullTask>();
};

}  // namespace Quor::Task::Details
