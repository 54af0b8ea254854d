/*
 * Reads the level and pad tables through the info service, then walks them level by level,
 * following each `pad_id` to its group of pads. The first broken rule throws, so a normal return
 * means that each listed level has a group to build from. A group that no level names is loaded
 * but not checked, and one shared by two levels is checked twice.
 */
#include "game/details/HelixRecords.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/info/HelixLevelInfo.h"
#include "game/info/HelixPadInfo.h"

namespace Main::Game::Details {

using Info::HelixLevelInfo;
using Info::HelixPadInfo;

void HelixRecords::LoadAndCheck(Quor::Info::IInfoService& infos) {
    infos.LoadInfo<HelixLevelInfo>();
    infos.LoadInfos<HelixPadInfo>();
    constexpr const char* kLevels = "Info/HelixLevelInfo";
    constexpr const char* kPads = "Info/HelixPadInfo";
    if (!infos.HasInfo<HelixLevelInfo>(Quor::Info::InfoID(1))) {
        throw std::invalid_argument(fmt::format("{0}: no record with id 1; level 1 must be defined", kLevels));
    }
    for (const auto& level : infos.GetAllInfos<HelixLevelInfo>()) {
        if (!infos.HasInfos<HelixPadInfo>(level->pad_id)) {
            throw std::invalid_argument(fmt::format("{0}: level {1}: pad_id {2} names no group of {3}", kLevels,
                                                    level->id.ToString(), level->pad_id.ToString(), kPads));
        }
        int firstWeights = 0;
        for (const auto& pad : infos.GetInfos<HelixPadInfo>(level->pad_id)) {
            // Must stay ahead of `front()` below, which is undefined on an empty vector.
            if (pad->rarities.empty()) {
                throw std::invalid_argument(fmt::format("{0}: group {1}, prefab '{2}': rarities is empty", kPads,
                                                        pad->id.ToString(), pad->prefab));
            }
            if (pad->prefab.empty()) {
                throw std::invalid_argument(
                    fmt::format("{0}: group {1}: a record has no prefab", kPads, pad->id.ToString()));
            }
            // Negative weights count as 0, so they cannot hide a usable record: first weights of
            // -5, 0 and 3 add up to 3 and pass, where a plain sum of -2 would be refused.
            firstWeights += std::max(pad->rarities.front(), 0);
        }
        if (firstWeights <= 0) {
            throw std::invalid_argument(fmt::format("{0}: group {1} (level {2}): no record has a positive first weight",
                                                    kPads, level->pad_id.ToString(), level->id.ToString()));
        }
    }
}

}  // namespace Main::Game::Details
