// Base of the screen panels (main menu, HUD, result): a scene component that builds its screen
// from markup under its own object when it is injected, and whose visibility is whether the
// screen's canvas is enabled (a hidden screen neither draws nor takes the pointer). Start by deriving from `UIPanel<IUIHUD>` and offering the button handlers in
// `Handlers()`; the scene sets the markup path in the field "markup".
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/ScreenBuilder.h"
#include "ui/IUIService.h"

namespace Engine {
class Canvas;
}

namespace Main::UI::Details {

class UIBasePanel : public Engine::Behaviour, public Engine::IInjectable {
public:
    /// Asset path of the screen markup ("UI/HUD").
    std::string markup;

    /// Builds the screen (std::runtime_error naming the markup file and line when it is bad;
    /// std::out_of_range when the markup asset is missing).
    void Inject(Engine::Container& container) override;

    /// The root object of the built screen; std::logic_error before injection.
    Engine::GameObject& screenRoot() const;
    Engine::Canvas& canvas() const;

    bool IsViewVisible() const;
    void SetViewVisible(bool visible);

    IUIService& uiService() const { return *uiService_; }

protected:
    UIBasePanel() = default;
    UIBasePanel(const UIBasePanel& other) : Engine::Behaviour(other), Engine::IInjectable(other), markup(other.markup) {}

    /// Click handlers by the names the markup binds.
    virtual Engine::ScreenHandlers Handlers() { return {}; }
    /// A view of the built screen by name; std::out_of_range naming the screen when missing.
    template <class T>
    T& Require(std::string_view name) const {
        return Engine::ScreenBuilder::Require<T>(screenRoot(), name);
    }

private:
    std::shared_ptr<IUIService> uiService_;
    Engine::WeakRef<Engine::GameObject> root_;
};

/// A panel answering `Panel` (`IUIMainMenu`, `IUIHUD`, `IUIResult`) through its screen's flag.
template <class Panel>
class UIPanel : public UIBasePanel, public Panel {
public:
    bool isVisible() const override { return IsViewVisible(); }
    void Show() override { SetViewVisible(true); }
    void Hide() override { SetViewVisible(false); }

protected:
    /// The service slot reference for this panel; it reads none once this component is gone.
    PanelRef<Panel> Ref() { return PanelRef<Panel>(*this, *this); }
};

}  // namespace Main::UI::Details
