// Shows one of its child views at a time: the content views of a dialog.
// Start with `SwitchTo(index)`; children are counted in node order.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class View;

class ViewSwitcher : public Component {
public:
    /// Makes child `index` visible and hides the others; std::out_of_range past the children.
    void SwitchTo(int index);
    /// The child shown by the last switch, or -1 before any.
    int activeIndex() const { return activeIndex_; }
    int contentCount() const;
    /// The content view at `index`; std::out_of_range past the children.
    View& content(int index) const;

private:
    int activeIndex_ = -1;
};

}  // namespace Engine
