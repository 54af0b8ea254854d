/*
 * Turns service calls into `Run` tasks, handed back as `ITask`; the constructor sets up the host
 * that drives them.
 */
#include "framework/task/details/TaskService.h"

#include "framework/task/CoroutineHelper.h"
#include "framework/task/Run.h"

namespace Quor::Task::Details {

TaskService::TaskService() { CoroutineHelper::InitInstance(); }

std::shared_ptr<ITask> TaskService::After(float delay, std::function<void()> action) {
    // The wrapper lets an empty action wait and then do nothing, where calling it directly would
    // throw std::bad_function_call.
    return Run::After(delay, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

std::shared_ptr<ITask> TaskService::Every(float initialDelay, float delay, std::function<void(float)> action) {
    return Run::Every(initialDelay, delay, std::move(action));
}

std::shared_ptr<ITask> TaskService::Every(float delay, std::function<void(float)> action) {
    // One delay serves as both waits: 0.5 gives calls after about 0.5 s, 1 s and 1.5 s.
    return Run::Every(delay, delay, std::move(action));
}

}  // namespace Quor::Task::Details
