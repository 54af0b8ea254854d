// Builds a screen from its markup asset under a scene object, for the panels and root views.
// Start with `BuildScreen(container, "UI/HUD", handlers, &transform())`.
#pragma once

#include <string>

#include "engine/ui/ScreenBuilder.h"

namespace Engine {
class Container;
}

namespace Main::UI::Details {

/// The root of the new screen. std::out_of_range naming `markup` and `owner` when the asset is
/// missing; the builder's "file:line: reason" error when the markup is bad.
Engine::GameObject& BuildScreen(Engine::Container& container, const std::string& markup,
                                const Engine::ScreenHandlers& handlers, Engine::GameObject& owner);

}  // namespace Main::UI::Details
