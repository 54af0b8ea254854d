// A group that sorts its members into the cells of a flat grid (x and y only), so the members
// in the cell of a point are found without a walk. Made by IWorldService::CreateTiledGroup.
#pragma once

#include "framework/world/IGroup.h"

namespace Quor::World {

class ITiledGroup : public virtual IGroup {};

}  // namespace Quor::World
