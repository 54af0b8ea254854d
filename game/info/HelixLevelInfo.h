// One level of the game: which pad group it draws from and how far each pad is turned.
// Records live in "Info/HelixLevelInfo"; the record's id is the level number.
#pragma once

#include <tuple>

#include "framework/info/BaseInfo.h"

namespace Main::Info {

struct HelixLevelInfo : Quor::Info::BaseInfoOf<HelixLevelInfo> {
    using FieldBase = Quor::Info::BaseInfo;

    /// Group id of the `HelixPadInfo` records this level draws its pads from.
    Quor::Info::InfoID pad_id;
    /// Full width, degrees, of the random turn of each pad below the first.
    float pad_degree = 30;

    static constexpr auto Fields() {
        return std::tuple{Quor::Base::Field("pad_id", &HelixLevelInfo::pad_id),
                          Quor::Base::Field("pad_degree", &HelixLevelInfo::pad_degree)};
    }
};

}  // namespace Main::Info
