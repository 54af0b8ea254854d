// The screen service: where gameplay finds the current main menu, HUD and result panels.
// Each panel registers itself when it is injected; a slot reads as none until then and again
// once its panel's scene is gone. Start with `hud()`; the implementation is
// `Details::UIService`.
#pragma once

#include <functional>
#include <string>

#include "ui/IUIHUD.h"
#include "ui/IUIPanel.h"
#include "ui/IUIResult.h"
#include "ui/PanelRef.h"
#include "ui/UISetting.h"

namespace Main::UI {

class IUIService {
public:
    virtual ~IUIService() = default;

    virtual const UISetting& setting() const = 0;
    /// Accepted and ignored.
    virtual void onStart_set(std::function<void(const std::string&)> callback) = 0;

    virtual IUIMainMenu* mainMenu() const = 0;
    virtual void mainMenu_set(PanelRef<IUIMainMenu> menu) = 0;
    virtual IUIHUD* hud() const = 0;
    virtual void hud_set(PanelRef<IUIHUD> hud) = 0;
    virtual IUIResult* result() const = 0;
    virtual void result_set(PanelRef<IUIResult> result) = 0;
};

}  // namespace Main::UI
