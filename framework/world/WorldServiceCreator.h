// Builds the world service; the composition root binds the result as the application's single
// IWorldService.
#pragma once

#include <memory>

#include "framework/world/IWorldService.h"

namespace Quor::World {

class WorldServiceCreator {
public:
    /// A new world with empty registry and the three system groups.
    static std::shared_ptr<IWorldService> Create();
};

}  // namespace Quor::World
