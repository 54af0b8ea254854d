// Delays and repeats on the main thread, driven by frames. Start with `After(delay, action)`.
#pragma once

#include <functional>
#include <memory>

#include "framework/task/ITask.h"

namespace Quor::Task {

class ITaskService {
public:
    virtual ~ITaskService() = default;
    /// A shared task that does nothing.
    virtual std::shared_ptr<ITask> nullTask() const = 0;
    /// Calls `action` once after `delay` seconds; an empty action is tolerated.
    virtual std::shared_ptr<ITask> After(float delay, std::function<void()> action) = 0;
    /// Calls `action(dt)` after `initialDelay`, then every `delay` (seconds above zero, frames
    /// at zero or below: −N is N frames).
    virtual std::shared_ptr<ITask> Every(float initialDelay, float delay, std::function<void(float)> action) = 0;
    /// The same with `initialDelay` = `delay`.
    virtual std::shared_ptr<ITask> Every(float delay, std::function<void(float)> action) = 0;
};

}  // namespace Quor::Task
