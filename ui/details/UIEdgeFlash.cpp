#include "ui/details/UIEdgeFlash.h"

#include "engine/di/Container.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/core/Runtime.h"
#include "game/FeelSignals.h"
#include "game/ReducedMotionOption.h"

namespace Main::UI::Details {

void UIEdgeFlash::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    // Hiding needs the canvas, so it follows the base Inject.
    Hide();
    // Only the game scene signals crashes; elsewhere the panel stays hidden.
    signals_ = container.TryResolve<Game::FeelSignals>();
    if (signals_) {
        signals_->sigCrash.Add<&UIEdgeFlash::Flash>(this);
    }
}

Engine::ScreenHandlers UIEdgeFlash::Handlers() {
    return {{"OnFlashFinished", [this] { Hide(); }}};
}

void UIEdgeFlash::Flash() {
    if (Game::ReducedMotionOption::Reduced(Engine::Runtime::Current().settings())) {
        return;
    }
    Show();
    if (Engine::ViewAnimation* animation = Engine::ScreenBuilder::FindAnimation(screenRoot(), "FlashAnimation")) {
        animation->Play();
    }
}

void UIEdgeFlash::OnDestroy() {
    // The signal was bound to this object, so the binding must go before the object does.
    if (signals_) {
        signals_->sigCrash.Remove<&UIEdgeFlash::Flash>(this);
    }
}

}  // namespace Main::UI::Details
