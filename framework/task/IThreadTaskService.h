// Hands work from any thread to the main thread. Start with `RunOnGameThread(action)`.
#pragma once

#include <functional>

namespace Quor::Task {

class IThreadTaskService {
public:
    virtual ~IThreadTaskService() = default;
    /// Runs `action` on the main thread in the next frame. Any thread may call this.
    virtual void RunOnGameThread(std::function<void()> action) = 0;
};

}  // namespace Quor::Task
