/*
 * Queues actions on the `Loom` that the constructor sets up, looked up again on each call; if
 * there is none, the caller gets no error, only a logged warning.
 */
#include "framework/task/details/ThreadTaskService.h"

#include "framework/task/Loom.h"

namespace Quor::Task::Details {

ThreadTaskService::ThreadTaskService() { Loom::InitInstance(); }

void ThreadTaskService::RunOnGameThread(std::function<void()> action) {
    if (Loom* loom = Loom::Current()) {
        loom->QueueOnMainThread(std::move(action));
    } else {
        Engine::Log::Warning("ThreadTaskService", "no Loom is running; the action is dropped");
    }
}

}  // namespace Quor::Task::Details
