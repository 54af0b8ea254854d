/*
 * Builds a panel's screen once at injection and keeps a weak reference to its root. Visibility is
 * read from and written to the root's canvas, so it needs that screen to exist.
 */
#include "ui/details/UIBasePanel.h"

#include <stdexcept>

#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "ui/details/ScreenLoader.h"

namespace Main::UI::Details {

void UIBasePanel::Inject(Engine::Container& container) {
    uiService_ = container.Resolve<IUIService>();
    // Handlers() runs before the rest of a derived Inject, so it may capture `this` but must not
    // use services resolved later.
    root_ = BuildScreen(container, markup, Handlers(), gameObject());
}

Engine::GameObject& UIBasePanel::screenRoot() const {
    Engine::GameObject* root = root_.get();
    if (root == nullptr) {
        throw std::logic_error(gameObject().name() + ": the screen is built at injection");
    }
    return *root;
}

Engine::Canvas& UIBasePanel::canvas() const { return *screenRoot().GetComponent<Engine::Canvas>(); }

bool UIBasePanel::IsViewVisible() const { return canvas().enabled(); }

void UIBasePanel::SetViewVisible(bool visible) { canvas().enabled_set(visible); }

}  // namespace Main::UI::Details
