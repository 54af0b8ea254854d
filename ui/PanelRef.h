// A reference to a screen panel that reads as none once the panel's scene object is gone, so
// the screen service, which outlives scenes, never hands out a dangling panel.
// Start with `PanelRef<IUIHUD>(hud, *this)` inside a panel component.
#pragma once

#include <memory>

#include "engine/core/WeakRef.h"

namespace Main::UI {

template <class Panel>
class PanelRef {
public:
    PanelRef() = default;
    /// `owner` is the component (or object) whose destruction ends the panel.
    PanelRef(Panel& panel, const Engine::Lifetime& owner)
        : life_(owner.lifeState()), panel_(&panel) {}

    /// The panel, or nullptr when none was set or its owner was destroyed.
    Panel* get() const { return life_ && life_->alive ? panel_ : nullptr; }

private:
    std::shared_ptr<const Engine::LifeState> life_;
    Panel* panel_ = nullptr;
};

}  // namespace Main::UI
