// A test's starting scores on the game world, where the rules of play would need a long,
// exact run of passes to reach them (a score of exactly 50, a best of 120 at the start).
// Nothing in the game includes this; the rules change play data as a level is played.
//
//   PlayDataSeam::score_set(world(), 50);
#pragma once

#include "game/details/GameWorld.h"

namespace Main::Game::Details {

struct PlayDataSeam {
    static void score_set(GameWorld& world, int score) { world.score_ = score; }
    static void bestScoreAtStart_set(GameWorld& world, int best) { world.bestScoreAtStart_ = best; }
};

}  // namespace Main::Game::Details
