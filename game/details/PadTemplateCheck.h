// Reads, when the game scene loads, every pad template the level and pad records can ask for
// and the fragment templates of their pieces, so a damaged file stops the load naming it rather
// than the level or the break that would first need it. A safe or deadly piece without a
// fragment template is allowed (it leaves nothing when it breaks) and said once; the gap's pass
// volume is not expected to leave anything. Start with `CheckAll(infos, resources, config)`.
#pragma once

#include "framework/info/IInfoService.h"
#include "framework/resource/IResourceService.h"
#include "game/details/GameConfig.h"

namespace Main::Game::Details {

class PadTemplateCheck {
public:
    /// Loads (and so caches) the first pad of `config` and every template the pad groups of the
    /// levels name, with their pieces' fragments. std::invalid_argument naming the file for a
    /// missing pad template; a damaged one throws the loader's error, naming it and the member.
    static void CheckAll(Quor::Info::IInfoService& infos, Quor::Resource::IResourceService& resources,
                         const GameConfig& config);
};

}  // namespace Main::Game::Details
