// The one scene component that hosts every routine of the task layer and draws its debug-GUI
// tasks; created on first use and kept across scene loads. Start with `CoroutineHelper::Self()`.
#pragma once

#include <memory>
#include <vector>

#include "framework/base/SingletonMono.h"
#include "framework/task/Run.h"

namespace Quor::Task {

class CoroutineHelper : public Base::SingletonMono<CoroutineHelper> {
public:
    /// Debug-GUI tasks in the order added; done ones leave once per frame.
    std::vector<std::shared_ptr<Run>> m_OnGUIObjects;

protected:
    void OnGUI() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Quor::Task
