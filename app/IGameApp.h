// The application object as scenes see it: the developer-mode flag, the current game world and
// the switch to the game scene. Start with `GoGame()`; `Details::GameApp` implements it.
#pragma once

namespace Main::Game {
class IGameWorld;
}

namespace Main::App {

/// Marker of the object that switches scenes; `IGameApp` is the one there is.
class ISceneController {
public:
    virtual ~ISceneController() = default;
};

class IGameApp : public ISceneController {
public:
    /// Whether the developer overlays are shown.
    virtual bool devmode() const = 0;
    virtual void devmode_set(bool value) = 0;
    /// The game world that registered last; null before the first game scene.
    virtual Game::IGameWorld* gameworld() const = 0;
    virtual void gameworld_set(Game::IGameWorld* world) = 0;
    /// Loads the game scene, replacing the current scene (again from scratch when it is it).
    virtual void GoGame() = 0;
};

}  // namespace Main::App
