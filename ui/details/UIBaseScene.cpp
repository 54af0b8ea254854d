/*
 * Builds the root view's optional screen at injection, then applies the click sound on Awake.
 * Inject must come first, since Awake uses both services it resolves.
 */
#include "ui/details/UIBaseScene.h"

#include "engine/di/Container.h"
#include "ui/details/ScreenLoader.h"

namespace Main::UI::Details {

void UIBaseScene::Inject(Engine::Container& container) {
    uiService_ = container.Resolve<IUIService>();
    soundSetter_ = container.Resolve<UIService::ButtonSoundSetter>();
    if (!markup.empty()) {
        root_ = BuildScreen(container, markup, {}, gameObject());
    }
}

void UIBaseScene::Awake() { soundSetter_->ApplyClickSoundToButtons(transform(), uiService_->setting().buttonSound); }

}  // namespace Main::UI::Details
