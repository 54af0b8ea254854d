#include "framework/task/CoroutineHelper.h"

namespace Quor::Task {

void CoroutineHelper::OnGUI() {
    for (std::size_t i = 0; i < m_OnGUIObjects.size(); ++i) {
        const std::shared_ptr<Run> task = m_OnGUIObjects[i];
        if (!task->abort && !task->isDone && task->onGUIaction) {
            task->onGUIaction();
        } else {
            task->isDone = true;
        }
    }
}

void CoroutineHelper::Update() {
    for (std::size_t i = m_OnGUIObjects.size(); i-- > 0;) {
        if (m_OnGUIObjects[i]->isDone) {
            // A window's drawing action holds its window, which holds the task: drop the action
            // so the pair is freed.
            m_OnGUIObjects[i]->onGUIaction = nullptr;
            m_OnGUIObjects.erase(m_OnGUIObjects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CoroutineHelper::OnDestroy() {
    for (const auto& task : m_OnGUIObjects) {
        task->onGUIaction = nullptr;  // frees window and task pairs still open
    }
    m_OnGUIObjects.clear();
    SingletonMono<CoroutineHelper>::OnDestroy();
}

}  // namespace Quor::Task
