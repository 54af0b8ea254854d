// The application object as the game scene sees it: the developer-mode flag, the current game
// world and the switch to the game scene. Start with `gameworld_set`; `GameApp` implements it.
#pragma once

namespace Main::Game {
class IGameWorld;
}

namespace Main::App {

/// Marker of the objects that control scenes.
class ISceneController {
public:
    virtual ~ISceneController() = default;
};

class IGameApp : public ISceneController {
public:
    virtual bool devmode() const = 0;
    virtual void devmode_set(bool value) = 0;
    /// The game world that registered last; none before.
    virtual Game::IGameWorld* gameworld() const = 0;
    virtual void gameworld_set(Game::IGameWorld* value) = 0;
    /// Loads the game scene (index 1), replacing the current one.
    virtual void GoGame() = 0;
};

}  // namespace Main::App
