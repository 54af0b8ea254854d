// Debug-window helpers of the task layer: window ids and the one place that draws a window.
// Start with `GetFreeWindowID`; the debug GUI installs the real drawer with `windowDrawer_set`.
#pragma once

#include <functional>
#include <string>

#include "framework/utils/Rect.h"

namespace Quor::Task {

class GUIHelper {
public:
    /// Draws a movable window with `content` inside; returns where the window is now.
    using WindowDrawer =
        std::function<Utils::Rect(int id, const Utils::Rect& pos, const std::string& title, const std::function<void()>& content)>;

    /// The next free window id: 2000, 2001, ...
    static int GetFreeWindowID() { return m_WinIDCounter++; }

    /// Draws one window through the installed drawer. With none installed (no debug GUI, e.g.
    /// headless) the content still runs and the window stays where it was.
    static Utils::Rect Window(int id, const Utils::Rect& pos, const std::string& title,
                              const std::function<void()>& content);
    static void windowDrawer_set(WindowDrawer drawer);

private:
    static inline int m_WinIDCounter = 2000;
};

}  // namespace Quor::Task
