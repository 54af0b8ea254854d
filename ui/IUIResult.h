// The result dialog shown after a failed run; it reads the score from the game world.
#pragma once

#include "ui/IUIPanel.h"

namespace Main::UI {

class IUIResult : public IUIPanel {
public:
    virtual void ShowResult() = 0;
};

}  // namespace Main::UI
