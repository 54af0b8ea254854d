// What the result screen needs of the game world: the scores and the retry.
// Start with `score()`; the implementation is `Details::GameWorld`.
#pragma once

#include <cstdint>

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
};

}  // namespace Main::Game
