// One leaderboard entry. Start with `IPlatformService::GetNextRankers`, which answers a list.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "framework/base/Fields.h"

namespace Quor::Platform {

// Holds a leaderboard entry as a plain aggregate, which LocalPlatformService fills by position, so
// member order matters.
struct RankPlayer {
    std::string id;
    std::string name;
    std::int32_t rank = 0;
    std::int64_t score = 0;

    // A new member must be listed here by hand, whereas the defaulted equality picks it up itself.
    static constexpr auto Fields() {
        return std::tuple{
            Base::Field("id", &RankPlayer::id), Base::Field("name", &RankPlayer::name),
            Base::Field("rank", &RankPlayer::rank), Base::Field("score", &RankPlayer::score)};
    }

    friend bool operator==(const RankPlayer&, const RankPlayer&) = default;
};

}  // namespace Quor::Platform
