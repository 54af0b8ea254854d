// What the screens and the shell need of the game world: the scores, the level and its tower,
// the retry, and stopping play under a pause. Start with `score()`; the implementation is
// `Details::GameWorld`.
#pragma once

#include <cstdint>
#include <optional>

namespace Main::Game {

class IGameWorld {
public:
    virtual ~IGameWorld() = default;
    virtual std::int32_t score() const = 0;
    virtual std::int32_t bestScoreAtStart() const = 0;
    /// Starts the level again; `watchedAds` resets the retry budget.
    virtual void GameRetry(bool watchedAds) = 0;
    /// True when the next retry needs a rewarded video first.
    virtual bool NeedToWatchAdsForRetry() const = 0;
    /// The level being played, from 1.
    virtual std::int32_t currentLevel() const = 0;
    /// Pads of the level's tower still standing; none before the tower is built.
    virtual std::optional<int> padsLeft() const = 0;
    /// Stops or restarts the world's frame; stopped, it reads no pointer, so a click on a
    /// panel over play never reaches the tower.
    virtual void running_set(bool running) = 0;
};

}  // namespace Main::Game
