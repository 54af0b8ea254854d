// The game scene's root view: holds the panels (main menu, HUD, result, pause) as children
// and gives their buttons the click sound.
#pragma once

#include "ui/details/UIBaseScene.h"

namespace Main::UI::Details {

class UIGameScene final : public UIBaseScene {};

}  // namespace Main::UI::Details
