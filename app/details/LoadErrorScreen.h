// The screen shown in a window in place of a scene that did not load: that the game cannot go
// on and why, the loader's own words naming the file, the object and the field. It is built
// from engine parts alone (no asset, no template, no screen markup), so the broken data that
// stopped the game cannot stop it too. Escape or closing the window ends the run.
// Start with `LoadErrorScreen::Build(scene, why)`.
#pragma once

#include <string>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Main::App::Details {

class LoadErrorScreen {
public:
    static constexpr const char* kTitle = "The game cannot go on";
    static constexpr const char* kHint = "A game file is damaged. Close the window (or press Escape) to quit.";

    /// Builds the screen into `scene`: a camera over a plain background, and one canvas of text
    /// (returned).
    static Engine::GameObject& Build(Engine::Scene& scene, const std::string& why);
};

}  // namespace Main::App::Details
