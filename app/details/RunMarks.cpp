#include "app/details/RunMarks.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"

namespace Main::App::Details {

std::vector<std::string> RunMarks::Take() {
    using Game::Details::GameWorld;
    std::vector<std::string> marks;
    const GameWorld* world = runtime_.scene().FindObjectOfType<GameWorld>();
    if (world == nullptr) return marks;
    const Game::Details::Ball* ball = world->ball();
    const bool fever = ball != nullptr && ball->isFeverMode;
    if (fever && !fever_) marks.emplace_back("fever");
    fever_ = fever;
    const bool ended = world->state() == GameWorld::State::GameEnd;
    if (ended && !ended_) {
        marks.push_back(fmt::format("level {0} {1} score {2}", world->level(),
                                    world->result() == Game::GameResult::Success ? "cleared" : "failed", world->score()));
    }
    ended_ = ended;
    return marks;
}

}  // namespace Main::App::Details
