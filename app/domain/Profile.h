// The player's progress: best score and best level. Start with `IProfileRepository::GetProfile`.
#pragma once

#include <cstdint>
#include <tuple>

#include "framework/base/Fields.h"

namespace Main::Domain {

struct Profile {
    std::int32_t bestScore = 0;  ///< highest score recorded at the end of a level
    std::int32_t bestLevel = 0;  ///< highest level recorded at the end of a level

    static constexpr auto Fields() {
        return std::tuple{Quor::Base::Field("bestScore", &Profile::bestScore),
                          Quor::Base::Field("bestLevel", &Profile::bestLevel)};
    }
};

}  // namespace Main::Domain
