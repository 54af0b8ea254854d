#include "framework/task/GUIHelper.h"

namespace Quor::Task {

namespace {
GUIHelper::WindowDrawer& Drawer() {
    static GUIHelper::WindowDrawer drawer;
    return drawer;
}
}  // namespace

Utils::Rect GUIHelper::Window(int id, const Utils::Rect& pos, const std::string& title,
                              const std::function<void()>& content) {
    if (Drawer()) {
        return Drawer()(id, pos, title, content);
    }
    if (content) {
        content();
    }
    return pos;
}

void GUIHelper::windowDrawer_set(WindowDrawer drawer) { Drawer() = std::move(drawer); }

}  // namespace Quor::Task
