// The analytics service: the game's progress events (game start, level start, complete, fail,
// quit) sent to the analytics SDK. Start with `LevelStart`; the implementation is
// `Details::AnalyticService`.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/platform/IAnalyticsSdk.h"

namespace Quor::Analytic {

/// Event parameters: text keys to integers, numbers or texts.
using EventArgs = Engine::AnalyticsParameters;

class IAnalyticService {
public:
    virtual ~IAnalyticService() = default;

    /// "game_start".
    virtual void GameStart() = 0;
    /// "level_start" with "level_index".
    virtual void LevelStart(std::int32_t level) = 0;
    /// "level_complete" with "level_index" and the parameters.
    virtual void LevelComplete(std::int32_t level, const EventArgs& args) = 0;
    /// "level_fail" with "level_index" and the parameters.
    virtual void LevelFail(std::int32_t level, const EventArgs& args) = 0;
    /// "level_quit" with "level_index" and the parameters.
    virtual void LevelQuit(std::int32_t level, const EventArgs& args) = 0;
    /// An event of any name with the parameters.
    virtual void Custom(std::string_view eventName, const EventArgs& args) = 0;
};

}  // namespace Quor::Analytic
