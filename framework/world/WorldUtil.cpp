#include "framework/world/WorldUtil.h"

#include "framework/world/BaseBehaviour.h"

namespace Quor::World {

void WorldUtil::Destroy(BaseBehaviour*) {}

}  // namespace Quor::World
