/*
 * Shows one child view and hides its siblings. The list of views is gathered anew on each call, so
 * an index follows the current children and can mean another view after they change.
 */
#include "engine/ui/ViewSwitcher.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/View.h"

namespace Engine {

namespace {
// Direct children only; those without a View are skipped and take no index. With children View,
// plain, View, index 1 is the third child.
std::vector<View*> Contents(const Transform& node) {
    std::vector<View*> out;
    for (const Transform* child : node.children()) {
        if (View* view = child->gameObject().GetComponent<View>()) {
            out.push_back(view);
        }
    }
    return out;
}
}  // namespace

int ViewSwitcher::contentCount() const { return static_cast<int>(Contents(transform()).size()); }

View& ViewSwitcher::content(int index) const {
    const auto views = Contents(transform());
    if (index < 0 || index >= static_cast<int>(views.size())) {
        throw std::out_of_range(fmt::format("view switcher '{0}' has no content view {1}", name(), index));
    }
    return *views[static_cast<std::size_t>(index)];
}

void ViewSwitcher::SwitchTo(int index) {
    content(index);  // range check first: a bad index changes nothing
    const auto views = Contents(transform());
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->visible_set(static_cast<int>(i) == index);
    }
    activeIndex_ = index;
}

}  // namespace Engine
