// One pad template of a pad group, with its selection weight per level. Records live in
// "Info/HelixPadInfo", loaded as groups: the records of a group share an id.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/info/FieldProblem.h"

namespace Main::Info {

struct HelixPadInfo : Quor::Info::BaseInfoOf<HelixPadInfo> {
    using FieldBase = Quor::Info::BaseInfo;

    /// Template name, found as "helixpads/" + prefab.
    std::string prefab;
    /// Weight for level i + 1 at index i; the last entry serves every higher level.
    std::vector<std::int32_t> rarities;

    /// The weight for `level` (index level - 1, clamped to the list). The list must not be empty.
    std::int32_t GetRarity(std::int32_t level) const {
        const auto last = static_cast<std::int32_t>(rarities.size()) - 1;
        return rarities[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
    }

    /// A weight below 0 has no meaning: the record is refused when it loads.
    std::optional<Quor::Info::FieldProblem> Problem() const {
        for (std::int32_t weight : rarities) {
            if (weight < 0) return Quor::Info::FieldProblem{"rarities", fmt::format("weight {0} is below 0", weight)};
        }
        return std::nullopt;
    }

    static constexpr auto Fields() {
        return std::tuple{Quor::Base::Field("prefab", &HelixPadInfo::prefab),
                          Quor::Base::Field("rarities", &HelixPadInfo::rarities)};
    }
};

}  // namespace Main::Info
