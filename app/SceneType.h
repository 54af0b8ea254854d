// The application's scenes by their index in the build: the splash first, then the game.
#pragma once

namespace Main::App {

enum class SceneType { Splash = 0, Game = 1 };

}  // namespace Main::App
