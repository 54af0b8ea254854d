// How the last game of a level ended; recorded by `IGameWorld` owners at the end of a run.
#pragma once

namespace Main::Game {

enum class GameResult { None = 0, Success = 1, Failed = 2 };

}  // namespace Main::Game
