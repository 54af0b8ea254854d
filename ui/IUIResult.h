// The result dialog shown after a failed run; it reads the score from the game world, and its
// retry button is the one way back into play (the demo presses it as a player would).
#pragma once

#include "ui/IUIPanel.h"

namespace Main::UI {

class IUIResult : public IUIPanel {
public:
    virtual void ShowResult() = 0;
    /// The level again: at once, or after a rewarded video when the retry budget is spent.
    virtual void OnRetryButton() = 0;
};

}  // namespace Main::UI
