// Registers the component types the application's scenes place beyond the engine's and the
// gameplay's: the screens (see ui/details/ScreenComponents.h), the developer overlay
// "GameDevPanel", the keyboard and controller turning "KeyTurning" and the debug value panel
// "DebugPanel". Start with `RegisterAppComponents()`
// once at start-up; calling it again is harmless.
// Template fields: GameDevPanel "width", "height", "easyMode"; DebugPanel "fontSize".
#pragma once

namespace Main::App::Details {

void RegisterAppComponents();

}  // namespace Main::App::Details
