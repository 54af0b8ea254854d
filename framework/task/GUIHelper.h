// Debug-window helpers of the task layer: window ids and the one place that draws a window.
// Start with `GetFreeWindowID`; windows draw through the engine's debug GUI.
#pragma once

#include <functional>
#include <string>

#include "framework/utils/Rect.h"

namespace Quor::Task {

class GUIHelper {
public:
    /// The next free window id: 2000, 2001, ...
    static int GetFreeWindowID() { return m_WinIDCounter++; }

    /// Draws a movable window with `content` inside through the debug GUI's open frame, and
    /// returns where the window is now. Without an open debug-GUI frame (headless, or outside
    /// the GUI phase) nothing is drawn, `content` does not run, and the window stays put.
    static Utils::Rect Window(int id, const Utils::Rect& pos, const std::string& title,
                              const std::function<void()>& content);

private:
    static inline int m_WinIDCounter = 2000;
};

}  // namespace Quor::Task
