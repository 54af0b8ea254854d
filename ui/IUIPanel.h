// What every screen panel offers gameplay: visibility. The main menu is one with nothing more.
#pragma once

namespace Main::UI {

class IUIPanel {
public:
    virtual ~IUIPanel() = default;
    virtual bool isVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// The title overlay shown while the game world waits for the first touch.
class IUIMainMenu : public IUIPanel {};

}  // namespace Main::UI
