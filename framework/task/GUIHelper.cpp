/*
 * Draws one debug window and returns its new place, converting between the task layer's rectangle
 * and the engine's.
 */
#include "framework/task/GUIHelper.h"

#include "engine/debuggui/DebugGui.h"

namespace Quor::Task {

Utils::Rect GUIHelper::Window(int id, const Utils::Rect& pos, const std::string& title,
                              const std::function<void()>& content) {
    if (!Engine::DebugGui::HasCurrent() || !Engine::DebugGui::Current().inFrame()) {
        return pos;
    }
    // An empty `content` becomes a lambda that does nothing, so the window is still drawn.
    const Engine::GuiRect moved =
        Engine::DebugGui::Current().Window(id, {pos.x, pos.y, pos.width, pos.height}, title, content ? content : [] {});
    return {moved.x, moved.y, moved.width, moved.height};
}

}  // namespace Quor::Task
