// The thread hand-over service over the `Loom`. Start with `IThreadTaskService`.
#pragma once

#include "framework/task/IThreadTaskService.h"

namespace Quor::Task::Details {

class ThreadTaskService final : public IThreadTaskService {
public:
    /// Makes sure the Loom exists (through its single-instance access, so it survives loads).
    ThreadTaskService();
    void RunOnGameThread(std::function<void()> action) override;
};

}  // namespace Quor::Task::Details
