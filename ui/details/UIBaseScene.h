// Base of the root view of a scene: gives every button below it the click sound of the screen
// settings when it is created. Its own screen, if any, comes from the markup in "markup".
// Start with `UISplashScene` or `UIGameScene`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/di/IInjectable.h"
#include "ui/details/UIService.h"

namespace Main::UI::Details {

class UIBaseScene : public Engine::Behaviour, public Engine::IInjectable {
public:
    /// Asset path of the view's own screen; empty for none.
    std::string markup;

    void Inject(Engine::Container& container) override;

    /// The root of the view's own screen, or null when it has none.
    Engine::GameObject* screenRoot() const { return root_.get(); }

protected:
    UIBaseScene() = default;
    UIBaseScene(const UIBaseScene& other) : Engine::Behaviour(other), Engine::IInjectable(other), markup(other.markup) {}

    /// Applies the click sound to every button below this object.
    void Awake() override;

    IUIService& uiService() const { return *uiService_; }

private:
    std::shared_ptr<IUIService> uiService_;
    std::shared_ptr<UIService::ButtonSoundSetter> soundSetter_;
    Engine::WeakRef<Engine::GameObject> root_;
};

}  // namespace Main::UI::Details
