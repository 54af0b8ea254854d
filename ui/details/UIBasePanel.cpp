#include "ui/details/UIBasePanel.h"

#include <stdexcept>

#include "engine/di/Container.h"
#include "engine/ui/View.h"
#include "ui/details/ScreenLoader.h"

namespace Main::UI::Details {

void UIBasePanel::Inject(Engine::Container& container) {
    uiService_ = container.Resolve<IUIService>();
    root_ = BuildScreen(container, markup, Handlers(), gameObject());
}

Engine::GameObject& UIBasePanel::screenRoot() const {
    Engine::GameObject* root = root_.get();
    if (root == nullptr) {
        throw std::logic_error(gameObject().name() + ": the screen is built at injection");
    }
    return *root;
}

Engine::View& UIBasePanel::view() const { return *screenRoot().GetComponent<Engine::View>(); }

bool UIBasePanel::IsViewVisible() const { return view().visible(); }

void UIBasePanel::SetViewVisible(bool visible) { view().visible_set(visible); }

}  // namespace Main::UI::Details
