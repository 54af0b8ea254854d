// Loads the level and pad records and refuses records the tower could not be built from:
// no level 1, a level naming a missing pad group, a group without a positive first weight, a
// pad record without weights or without a template name. Start with `LoadAndCheck(infos)`.
#pragma once

#include "framework/info/IInfoService.h"

namespace Main::Game::Details {

class HelixRecords {
public:
    /// Loads "Info/HelixLevelInfo" (one per id) and "Info/HelixPadInfo" (groups) unless loaded,
    /// then checks them. std::invalid_argument naming the file and the record or field.
    static void LoadAndCheck(Quor::Info::IInfoService& infos);
};

}  // namespace Main::Game::Details
